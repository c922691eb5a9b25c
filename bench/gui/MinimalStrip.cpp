// The toolkit's floor for the peers' comparison: the least an FLTK program
// can be that shows the time in a borderless strip, ticking with
// repeat_timeout(1.0) and drawing the time as a label. A typed key redraws
// the strip, as a key redraws a row of a calculator. With "--pixels" it puts
// a small picture on the screen with fl_draw_image instead, so no font is
// ever opened; the difference between the two is the cost of the text.
//
// Built by bench/peers.sh: g++ MinimalStrip.cpp $(fltk-config --ldflags).

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

constexpr int stripWidth = 54;
constexpr int stripHeight = 12;

class Strip final : public Fl_Window {
public:
    explicit Strip(bool pixels)
        : Fl_Window(stripWidth, stripHeight, "strip")
        , m_pixels(pixels)
    {
        border(0);
        if (!m_pixels) {
            m_label = new Fl_Box(0, 0, stripWidth, stripHeight);
            m_label->box(FL_FLAT_BOX);
            m_label->labelsize(10);
        }
        end();
        tick();
        Fl::add_timeout(1.0, onTimer, this);
    }

    int handle(int event) override
    {
        if (event != FL_KEYDOWN)
            return Fl_Window::handle(event);
        ++m_keys;
        redraw();
        return 1;
    }

protected:
    void draw() override
    {
        if (m_label) {
            Fl_Window::draw();
            return;
        }
        // Each key moves a mark along the bottom row, so the picture changes.
        m_picture[static_cast<std::size_t>(((stripHeight - 1) * stripWidth + m_keys % stripWidth) * 3 + 1)] ^= 255;
        fl_draw_image(m_picture.data(), 0, 0, stripWidth, stripHeight, 3);
    }

private:
    static void onTimer(void* self)
    {
        static_cast<Strip*>(self)->tick();
        Fl::repeat_timeout(1.0, onTimer, self);
    }

    void tick()
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(m_text.data(), m_text.size(), "%H:%M:%S", &local);
        if (m_label) {
            m_label->label(m_text.data());
            m_label->redraw();
            return;
        }
        // A picture that changes each second: one column per second.
        m_picture.fill(0);
        for (int y = 0; y < stripHeight; ++y)
            m_picture[static_cast<std::size_t>((y * stripWidth + local.tm_sec % stripWidth) * 3)] = 255;
        redraw();
    }

    bool m_pixels;
    unsigned m_keys = 0;
    Fl_Box* m_label = nullptr;
    std::array<char, 16> m_text{};
    std::array<std::uint8_t, stripWidth * stripHeight * 3> m_picture{};
};

} // namespace

int main(int argc, char** argv)
{
    const bool pixels = argc > 1 && std::strcmp(argv[1], "--pixels") == 0;
    Strip strip(pixels);
    strip.show();
    return Fl::run();
}
