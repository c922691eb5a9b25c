#pragma once
// A push button that never takes the keyboard focus and answers the left
// mouse button only: a press with another button is taken (so it starts no
// drag of the window beneath) and does nothing, and a right-button release
// runs onRightRelease, which the strip uses to open its menu. It can
// draw itself from a picture of its own size instead of a caption.

#include <FL/Fl_Button.H>

#include <functional>

#include "display/Bitmap.h"

class SmallButton final : public Fl_Button {
public:
    SmallButton(int x, int y, int w, int h, const char* caption = nullptr);

    void setFace(const Bitmap& face) { m_face = face; }
    std::function<void()> onRightRelease;

    int handle(int event) override;

protected:
    void draw() override;

private:
    Bitmap m_face;
};
