// UntCleanupWindow: the dialog on FLTK. Positions and sizes are the form's
// client pixels; a hidden box leaves the others where they are. Depends on
// FLTK and UntCleanup.
#include "cleanup/UntCleanupWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Window.H>

namespace {

const char* const caption = "Zorph V: Cleanup";
const int clientWidth = 281;
const int clientHeight = 126;
// The largest size at which each text fits its box (11 overruns the label
// and the settings box in the desktop's sans font).
const int textSize = 10;

// Enter presses the focused button, as Space does; nothing else reaches it.
class okButton : public Fl_Button {
  public:
    okButton(int x, int y, int w, int h, const char* text) : Fl_Button(x, y, w, h, text) {}

    int handle(int event) override {
        if (event == FL_KEYBOARD && Fl::focus() == this &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            do_callback();
            return 1;
        }
        return Fl_Button::handle(event);
    }
};

Fl_Check_Button* checkBox(int x, int y, int w, const char* text, cleanupCheckBox& box) {
    auto* widget = new Fl_Check_Button(x, y, w, 13, text);
    widget->labelsize(textSize);
    widget->callback(
        [](Fl_Widget* self, void* data) {
            static_cast<cleanupCheckBox*>(data)->checked =
                static_cast<Fl_Check_Button*>(self)->value() != 0;
        },
        &box);
    if (!box.visible) {
        widget->hide();
    }
    return widget;
}

void closeRequested(Fl_Widget*, void* data) {
    // Escape also comes here; the dialog has no Cancel, so it does nothing.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
        return;
    }
    static_cast<TForm1*>(data)->Close();
}

void activated(void* data) { static_cast<TForm1*>(data)->FormActivate(); }

} // namespace

cleanupWindow::cleanupWindow(const char* title) : form_([this] { window_->hide(); }) {
    int screenX = 0;
    int screenY = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    Fl::screen_xywh(screenX, screenY, screenWidth, screenHeight, 0);
    window_ = std::make_unique<Fl_Window>(screenX + (screenWidth - clientWidth) / 2,
                                          screenY + (screenHeight - clientHeight) / 2, clientWidth,
                                          clientHeight, caption);
    window_->iconlabel(title);
    form_.FormCreate();
    auto* label = new Fl_Box(7, 7, 256, 13, "Zorph V: Kelvaroon is about to be uninstalled.");
    label->labelsize(textSize);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    checkBox(13, 33, 170, "Delete custom game settings.", form_.cbxSettings);
    checkBox(13, 59, 150, "Delete screenshots.", form_.cbxScreenshots);
    auto* ok = new okButton(215, 98, 60, 20, "OK");
    ok->labelsize(textSize);
    ok->callback([](Fl_Widget*, void* data) { static_cast<TForm1*>(data)->btnOKClick(); }, &form_);
    window_->end();
    window_->resizable(nullptr);
    window_->size_range(clientWidth, clientHeight, clientWidth, clientHeight);
    window_->callback(closeRequested, &form_);
}

cleanupWindow::~cleanupWindow() { Fl::remove_timeout(activated, &form_); }

void cleanupWindow::show() {
    window_->show();
    Fl::add_timeout(0.0, activated, &form_);
}

void cleanupWindow::run() {
    show();
    Fl::run();
}
