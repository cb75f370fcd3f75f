// UntCleanupWindow: the dialog's window, made of toolkit widgets at the
// form's pixel positions. The only file that includes the toolkit; the
// form's logic stays in UntCleanup. Depends on FLTK and UntCleanup.
#pragma once

#include "cleanup/UntCleanup.h"

#include <memory>

class Fl_Window;

class cleanupWindow {
  public:
    // Builds the hidden window with its widgets in tab order, runs the
    // form's FormCreate and shows or hides the boxes as it decided. title
    // names the program in the desktop's task list.
    explicit cleanupWindow(const char* title);
    ~cleanupWindow();
    cleanupWindow(const cleanupWindow&) = delete;
    cleanupWindow& operator=(const cleanupWindow&) = delete;

    // Shows the window; FormActivate follows from the event loop, once.
    void show();
    // show, then the event loop until the dialog has closed.
    void run();

    TForm1& form() { return form_; }
    // The window; its children are Label1, cbxSettings, cbxScreenshots and
    // btnOK, in that order.
    Fl_Window* window() { return window_.get(); }

  private:
    TForm1 form_;
    std::unique_ptr<Fl_Window> window_;
};
