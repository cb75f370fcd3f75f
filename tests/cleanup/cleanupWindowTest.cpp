// The dialog's window in this process: each widget as FLTK holds it, the
// tab order past hidden boxes, and the keys that tick, press and do nothing.
#include "cleanupFixture.h"

#include "cleanup/UntCleanupWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace {

using CleanupWindow = CleanupTest;

// The values are child indexes in the window, so they hold only while the dialog adds its widgets
// in this order. The table of places is indexed the same way.
enum : int { label1 = 0, cbxSettings = 1, cbxScreenshots = 2, btnOK = 3 };

// What keyboard input sends to the window, without a window manager's focus.
void press(Fl_Window* window, int key, int state = 0) {
    // Fl::e_text is a pointer to writable characters that outlives this call, hence a static array
    // and not a literal. space + 1 points at its closing zero, so a key other than the space bar
    // carries empty text of length 0.
    static char space[] = " ";
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = key == ' ' ? space : space + 1;
    Fl::e_length = key == ' ' ? 1 : 0;
    Fl::handle(FL_KEYBOARD, window);
    // The modifier state is global to FLTK; left set, Shift would stay down for whatever reads it
    // next.
    Fl::e_state = 0;
}

// Fl_Group::find gives the number of children when the widget is not inside the group, so a focus
// that is elsewhere or null gives 4 here, which matches none of the indexes above.
int focused(Fl_Window* window) { return window->find(Fl::focus()); }

struct widgetPlace {
    const char* label;
    int x;
    int y;
    int w;
    int h;
};

const widgetPlace places[] = {
    {"Zorph V: Kelvaroon is about to be uninstalled.", 7, 7, 256, 13},
    {"Delete custom game settings.", 13, 33, 170, 13},
    {"Delete screenshots.", 13, 59, 150, 13},
    {"OK", 215, 98, 60, 20},
};

// The room a widget leaves its text: a check box draws its mark first.
int textRoom(int index, const Fl_Widget* widget) {
    const bool checkBox = index == cbxSettings || index == cbxScreenshots;
    // The settings box is 170 wide and 13 high, which leaves 170 - (13 + 2) = 155 pixels for its
    // text; the OK button keeps its full 60.
    return widget->w() - (checkBox ? widget->h() + 2 : 0);
}

TEST_F(CleanupWindow, WidgetsStandWhereTheFormPutsThem) {
    struct shown {
        std::vector<std::string> layout;
        const char* picturesEntry;
        bool settings;
        bool screenshots;
    };
    // The first row has no screenshots folder in its layout, only the Pictures entry, and still
    // expects the screenshots box. A null entry means that the row sets none.
    const shown layouts[] = {{{"program/settings.ini"}, "$HOME/Pictures", true, true},
                             {{"U/settings.ini"}, nullptr, true, false},
                             {{"program/screenshots/"}, nullptr, false, true}};
    for (const shown& row : layouts) {
        SCOPED_TRACE(row.layout[0]);
        clearLayout();
        build(row.layout);
        if (row.picturesEntry != nullptr) {
            folders.setPicturesEntry(row.picturesEntry);
        }
        cleanupWindow dialog("Zorph V: Cleanup");
        Fl_Window* window = dialog.window();
        EXPECT_STREQ(window->label(), "Zorph V: Cleanup");
        EXPECT_EQ(window->w(), 281);
        EXPECT_EQ(window->h(), 126);
        // The window is expected in the middle of a 1024 x 768 screen, at (371, 321); integer
        // division drops the half pixel of 743 / 2. A test display of another size fails here.
        EXPECT_EQ(window->x(), (1024 - 281) / 2);
        EXPECT_EQ(window->y(), (768 - 126) / 2);
        EXPECT_EQ(window->resizable(), nullptr);
        ASSERT_EQ(window->children(), 4);
        const bool visible[] = {true, row.settings, row.screenshots, true};
        for (int i = 0; i < 4; ++i) {
            const Fl_Widget* widget = window->child(i);
            const widgetPlace& place = places[i];
            EXPECT_STREQ(widget->label(), place.label);
            EXPECT_EQ(widget->x(), place.x) << place.label;
            EXPECT_EQ(widget->y(), place.y) << place.label;
            EXPECT_EQ(widget->w(), place.w) << place.label;
            EXPECT_EQ(widget->h(), place.h) << place.label;
            EXPECT_EQ(widget->visible() != 0, visible[i]) << place.label;
            int textWidth = 0;
            int textHeight = 0;
            // fl_measure works with the current font, so the widget's own font has to be set
            // first. A width of 0 going in turns wrapping off, so the label is measured as one
            // line.
            fl_font(widget->labelfont(), widget->labelsize());
            fl_measure(widget->label(), textWidth, textHeight, 0);
            EXPECT_LE(textWidth, textRoom(i, widget)) << place.label;
            EXPECT_LE(textHeight, widget->h()) << place.label;
        }
        EXPECT_EQ(static_cast<Fl_Button*>(window->child(cbxSettings))->value(), 0);
        EXPECT_EQ(static_cast<Fl_Button*>(window->child(cbxScreenshots))->value(), 0);
    }
}

TEST_F(CleanupWindow, TabOrderSkipsHiddenBoxes) {
    struct order {
        std::vector<std::string> layout;
        // First focus, then after each Tab, then after Shift+Tab.
        std::vector<int> tabs;
        // Shift+Tab is pressed once the Tabs have come round to the first box again, so it has to
        // wrap backwards to the OK button.
        int back;
    };
    const order orders[] = {
        {{"program/settings.ini", "program/screenshots/"},
         {cbxSettings, cbxScreenshots, btnOK, cbxSettings},
         btnOK},
        {{"program/screenshots/"}, {cbxScreenshots, btnOK, cbxScreenshots}, btnOK},
        {{"program/settings.ini"}, {cbxSettings, btnOK, cbxSettings}, btnOK},
    };
    for (const order& row : orders) {
        SCOPED_TRACE(row.layout.size());
        clearLayout();
        build(row.layout);
        cleanupWindow dialog("Zorph V: Cleanup");
        dialog.show();
        // Lets FLTK handle the events that showing the window causes before take_focus sets the
        // starting point.
        Fl::check();
        Fl_Window* window = dialog.window();
        window->take_focus();
        EXPECT_EQ(focused(window), row.tabs[0]);
        for (size_t i = 1; i < row.tabs.size(); ++i) {
            press(window, FL_Tab);
            EXPECT_EQ(focused(window), row.tabs[i]) << "after Tab " << i;
        }
        press(window, FL_Tab, FL_SHIFT);
        EXPECT_EQ(focused(window), row.back);
    }
}

TEST_F(CleanupWindow, SpaceTicksEscapeDoesNothingEnterPressesOK) {
    alsoMade = {"home/.fltk"};
    build({"program/settings.ini", "program/results.log"});
    snapshot();
    cleanupWindow dialog("Zorph V: Cleanup");
    dialog.show();
    Fl::check();
    Fl_Window* window = dialog.window();
    window->take_focus();
    // The keys below go to whichever widget has the focus, so the test stops here if that is not
    // the settings box.
    ASSERT_EQ(focused(window), cbxSettings);
    press(window, ' ');
    EXPECT_TRUE(dialog.form().cbxSettings.checked);
    press(window, ' ');
    EXPECT_FALSE(dialog.form().cbxSettings.checked);
    // The third press leaves the box ticked again, which the list of deleted files at the end
    // depends on.
    press(window, ' ');
    // FLTK by default answers an unused Escape by running the window's callback, which normally
    // hides it; the dialog has to keep the window open instead.
    press(window, FL_Escape);
    Fl::check();
    EXPECT_TRUE(window->shown());
    // With no screenshots in the layout that box is hidden, so one Tab goes from the settings box
    // straight to OK.
    press(window, FL_Tab);
    press(window, FL_Enter);
    EXPECT_FALSE(window->shown());
    // The settings file goes because its box is ticked; results.log goes too, although no box
    // stands for it.
    expectOnlyDeleted({"program/settings.ini", "program/results.log"});
}

} // namespace
