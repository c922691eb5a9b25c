#pragma once
// The program's side of the X selections, done by the program itself and not
// by FLTK: the calculator's number offered on the primary selection and the
// clipboard, and the clipboard's text fetched for a paste. Both go through
// an unmapped window of the program's own and the events FLTK's loop hands
// out, so nothing waits, and nothing another program answers or asks can
// hold up the clock, fill the memory or end the program. Which text, and
// what a pasted text means, is the core's business (desk/PasteExchange.h
// checks each answer).

#include <string>
#include <string_view>

#include "desk/PasteExchange.h"
#include "errors/Failure.h"

// Who takes a paste's outcome.
class PasteListener {
public:
    // The clipboard's text, at most the read limit's bytes of it.
    virtual void pasted(std::string_view text) = 0;
    // No text: the owner did not answer in time, or its answer cannot be a
    // number.
    virtual void pasteFailed(const Failure& failure) = 0;

protected:
    ~PasteListener() = default;
};

union _XEvent;

class Clipboard {
public:
    // Needs the display open; the window and the atoms are made when first
    // needed. A paste reads at most readLimit bytes (a multiple of 4) of an
    // answer: a number's, unless told.
    explicit Clipboard(PasteListener& listener, unsigned long readLimit = PasteExchange::numberReadLimit);
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Offers text on both the primary selection and the clipboard, as plain
    // text, until another program takes them.
    void copy(std::string_view text);
    // The X selections a program can ask for.
    enum class Selection { primary, clipboard };
    // Asks for the clipboard's text (the primary selection's, for the
    // tests); the outcome comes to the listener from the event loop, within
    // PasteExchange::answerTime.
    void requestText(Selection selection = Selection::clipboard);
    // A key was typed: a paste still awaited is dropped, with no report.
    void keyTyped();

private:
    static int onEvent(void* event, void*);
    static void timeUp(void* clipboard);
    bool handle(const _XEvent& event);
    void prepare();
    void ask(TextTarget target);
    void answered(const _XEvent& event);
    void finish(const PasteExchange::Step& step);
    void answerRequest(const _XEvent& event);
    bool owns(unsigned long selection) const;

    PasteListener& m_listener;
    PasteExchange m_exchange;
    // X's numbers: a window, times and atoms, as Xlib keeps them.
    unsigned long m_window = 0;
    unsigned long m_requestTime = 0;
    unsigned long m_requested = 0;

    // Offered text.
    std::string m_text;
    bool m_ownsPrimary = false;
    bool m_ownsClipboard = false;
    unsigned long m_ownedSince = 0;

    struct Atoms {
        unsigned long clipboard, targets, timestamp, multiple, incr, utf8, text, compoundText, plainUtf8, plain, paste;
    } m_atoms{};
};
