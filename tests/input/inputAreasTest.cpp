// Pointer areas over real SDL windows: lookup by window, client sizes and
// rectangles, replacement and removal.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "framework/zukInput.h"

namespace {

// Gives each test two hidden windows of different sizes. The areas belong to the input unit and
// not to the fixture, so they would outlast a test if TearDown did not remove them.
class PointerAreas : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        first = SDL_CreateWindow("first", 10, 20, 800, 600, SDL_WINDOW_HIDDEN);
        second = SDL_CreateWindow("second", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }
    void TearDown() override {
        // Removes both areas while their windows still exist, so none is left pointing to a
        // destroyed window. Some tests never add display 2 or have already removed display 1, so
        // removing an absent area must do nothing.
        InputPointerAreaRemove(1);
        InputPointerAreaRemove(2);
        SDL_DestroyWindow(first);
        SDL_DestroyWindow(second);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* first = nullptr;
    SDL_Window* second = nullptr;
};

TEST_F(PointerAreas, AreasStandInOrderAndReportTheirWindows) {
    InputPointerAreaAdd(1, first);
    InputPointerAreaAdd(2, second);
    EXPECT_EQ(InputPointerAreaIndexByWindow(first), 0);
    EXPECT_EQ(InputPointerAreaIndexByWindow(second), 1);
    int32_t width = 0;
    int32_t height = 0;
    InputPointerAreaGetSize(2, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    // Adding an existing display only replaces its window.
    InputPointerAreaAdd(1, second);
    // Both areas now show the second window, and the lookup gives the first match. Display 1 has
    // kept its place at index 0 and was not added again at the end.
    EXPECT_EQ(InputPointerAreaIndexByWindow(second), 0);
    InputPointerAreaSetWindow(1, first);
    EXPECT_EQ(InputPointerAreaIndexByWindow(first), 0);

    InputPointerAreaRemove(1);
    EXPECT_EQ(InputPointerAreaIndexByWindow(first), -1);
    // Removal closes the gap: display 2 moves from index 1 to 0, so an index must not be kept
    // across a removal.
    EXPECT_EQ(InputPointerAreaIndexByWindow(second), 0);
}

TEST_F(PointerAreas, MissingAreaOrWindowReadsAsZero) {
    // Starting from 7 shows that a missing area writes zeros and does not leave the caller's
    // variables alone.
    int32_t width = 7;
    int32_t height = 7;
    InputPointerAreaGetSize(5, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // An area may exist without a window; its size and rectangle then read as zero.
    InputPointerAreaAdd(1, nullptr);
    InputPointerAreaGetSize(1, width, height);
    EXPECT_EQ(width, 0);
    pointerRect rect = InputPointerAreaGetScreenRect(1);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 0);
    InputPointerAreaSetWindow(9, first); // no such area: nothing
    // Setting the window of an unknown display does not create an area for it either.
    EXPECT_EQ(InputPointerAreaIndexByWindow(first), -1);
}

TEST_F(PointerAreas, ScreenRectangleIsTheClientArea) {
    InputPointerAreaAdd(1, first);
    pointerRect rect = InputPointerAreaGetScreenRect(1);
    int x = 0;
    int y = 0;
    // The position is asked from SDL, since a window manager need not put the window at the
    // requested 10, 20.
    SDL_GetWindowPosition(first, &x, &y);
    EXPECT_EQ(rect.left, x);
    EXPECT_EQ(rect.top, y);
    // Right and bottom lie one past the last pixel, so the differences are the full client size.
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
}

} // namespace
