#pragma once
// A paste's exchange with the program that holds the clipboard, as the X
// selection protocol has it: the text target asked for, the owner's answer
// checked before a byte of it is read, and the end of the wait. The windows
// turn it into requests and events of X; it knows nothing of either, so that
// every hostile answer can be tried here without a display.
//
// A number is never longer than maxPastedLength, so nothing longer is read:
// an answer in pieces (INCR) or one longer than that is refused as any other
// text that is not a number is.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/NumberText.h"
#include "errors/Failure.h"

// The text targets a paste asks for: UTF8_STRING first, then STRING (Latin-1)
// from an owner that refuses the first, as older programs do.
enum class TextTarget { utf8, latin1 };

// What the type an owner gave its answer is, as the windows name it from the
// atom: one of the text types, INCR (the text follows in pieces), another
// type (ATOM, an image...), or no property at all.
enum class ReplyType { text, incremental, other, absent };

// An answer as the X server hands it over: its type and format, the items
// read (at most readLimit bytes were asked for) and the bytes left unread.
struct SelectionReply {
    ReplyType type = ReplyType::absent;
    // 8, 16 or 32 bits an item, as the owner set it; 0 with no property.
    int format = 0;
    unsigned long itemCount = 0;
    unsigned long bytesAfter = 0;
    // itemCount items of the format; read only when the type, the format and
    // the count are checked.
    const unsigned char* data = nullptr;
};

// What a paste gets in the end: the text to enter (Desk::paste decides
// whether it is a number), or a failure to report.
using PasteResult = std::variant<std::string_view, Failure>;

class PasteExchange {
public:
    // The bytes of an answer that are read for a number: one more than a
    // number may have, so that a longer text is refused by the same rule,
    // and quoted by the same report, as a long text typed into the clipboard
    // whole; in the 4-byte units the X server counts in.
    static constexpr unsigned long numberReadLimit = (maxPastedLength + 1 + 3) / 4 * 4;

    // Reads at most readLimit bytes of an answer (a multiple of 4), a
    // number's by default.
    explicit PasteExchange(unsigned long readLimit = numberReadLimit)
        : m_readLimit(readLimit)
    {
    }
    // How long an owner has to answer, for all the targets asked for.
    static constexpr std::chrono::milliseconds answerTime{2000};

    // What the windows are to do after an input.
    struct Step {
        // Ask the owner for this target (again), into the same property.
        std::optional<TextTarget> ask;
        // The paste is over: the text or the failure. A text is a view into
        // the reply it came from and lives as long as that.
        std::optional<PasteResult> result;
    };

    // A paste key: the first target to ask for. An exchange under way is
    // forgotten, so its answer, should it still come, is dropped.
    TextTarget start();
    // The owner's answer to the target asked for: a reply, or a refusal
    // (a SelectionNotify with the property None, as when nobody holds the
    // clipboard). An answer when none is awaited is dropped.
    Step answered(const SelectionReply& reply);
    Step refused();
    // A key typed: what the clipboard answers after it would replace what
    // the key did, so the answer is dropped.
    void keyTyped() { m_waiting = false; }
    // The answer time is over: a failure to report, if an answer was still
    // awaited.
    std::optional<Failure> timedOut();

    bool waiting() const { return m_waiting; }
    TextTarget asked() const { return m_asked; }
    unsigned long readLimit() const { return m_readLimit; }

private:
    unsigned long m_readLimit;
    bool m_waiting = false;
    TextTarget m_asked = TextTarget::utf8;
};

// What a reply means, checked in this order: its type, its format, its
// length. A text is at most readLimit bytes; a longer one is handed on cut
// there, which the number reader refuses.
PasteResult readReply(const SelectionReply& reply, unsigned long readLimit = PasteExchange::numberReadLimit);
