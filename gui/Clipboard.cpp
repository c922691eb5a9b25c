#include "gui/Clipboard.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <vector>
#include <variant>

namespace {

// The atoms, in the order of Clipboard::Atoms. The property a paste's
// answer goes to is the program's own.
constexpr const char* atomNames[] = {
    "CLIPBOARD", "TARGETS", "TIMESTAMP", "MULTIPLE", "INCR", "UTF8_STRING", "TEXT", "COMPOUND_TEXT",
    "text/plain;charset=utf-8", "text/plain", "ABACINO_PASTE",
};

// X's times are milliseconds that wrap around after 49 days; a time is
// earlier than another when it is less than half the circle before it.
bool earlier(Time time, Time than)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(time) - static_cast<std::uint32_t>(than)) < 0;
}

// Every clipboard made, the program's and those of the tests; one handler
// serves them all, since a selection's answer is for one window and no
// other.
std::vector<Clipboard*>& clipboards()
{
    static std::vector<Clipboard*> all;
    return all;
}

} // namespace

Clipboard::Clipboard(PasteListener& listener, unsigned long readLimit)
    : m_listener(listener)
    , m_exchange(readLimit)
{
    if (clipboards().empty())
        Fl::add_system_handler(onEvent, nullptr);
    clipboards().push_back(this);
}

Clipboard::~Clipboard()
{
    Fl::remove_timeout(timeUp, this);
    std::erase(clipboards(), this);
    if (clipboards().empty())
        Fl::remove_system_handler(onEvent);
    if (m_window && fl_display)
        XDestroyWindow(fl_display, m_window);
}

void Clipboard::prepare()
{
    if (m_window)
        return;
    static_assert(sizeof(Atoms) / sizeof(unsigned long) == std::size(atomNames));
    std::array<Atom, std::size(atomNames)> atoms{};
    XInternAtoms(fl_display, const_cast<char**>(atomNames), static_cast<int>(atoms.size()), False, atoms.data());
    m_atoms = {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5],
               atoms[6], atoms[7], atoms[8], atoms[9], atoms[10]};
    // Never mapped: it only owns the selections and takes the answers.
    m_window = XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), -10, -10, 1, 1, 0, 0, 0);
}

int Clipboard::onEvent(void* xevent, void*)
{
    const XEvent& event = *static_cast<const XEvent*>(xevent);
    for (Clipboard* clipboard : clipboards()) {
        if (clipboard->handle(event))
            return 1;
    }
    // The program asks FLTK for no selection, so no answer is FLTK's: its
    // reader, which trusts what it reads, never sees one. A drop is refused
    // in every window (gui/TextFieldPaste.h); FLTK would read the list of
    // types another program offers at its first message, as long as it is.
    static const Atom dropOffered = XInternAtom(fl_display, "XdndEnter", False);
    return event.type == SelectionNotify || (event.type == ClientMessage && event.xclient.message_type == dropOffered)
               ? 1
               : 0;
}

bool Clipboard::handle(const XEvent& event)
{
    switch (event.type) {
    case SelectionNotify:
        if (!m_window || event.xselection.requestor != m_window)
            return false;
        answered(event);
        return true;
    case SelectionRequest:
        if (!m_window || event.xselectionrequest.owner != m_window)
            return false; // for what FLTK itself copied, as a dialog's text field does
        answerRequest(event);
        return true;
    case SelectionClear:
        if (!m_window || event.xselectionclear.window != m_window)
            return false;
        if (event.xselectionclear.selection == XA_PRIMARY)
            m_ownsPrimary = false;
        else if (event.xselectionclear.selection == m_atoms.clipboard)
            m_ownsClipboard = false;
        return true;
    default:
        return false;
    }
}

void Clipboard::copy(std::string_view text)
{
    prepare();
    m_text = text;
    m_ownedSince = fl_event_time;
    XSetSelectionOwner(fl_display, XA_PRIMARY, m_window, m_ownedSince);
    XSetSelectionOwner(fl_display, m_atoms.clipboard, m_window, m_ownedSince);
    m_ownsPrimary = true;
    m_ownsClipboard = true;
    XFlush(fl_display);
}

bool Clipboard::owns(unsigned long selection) const
{
    return (selection == XA_PRIMARY && m_ownsPrimary) || (selection == m_atoms.clipboard && m_ownsClipboard);
}

void Clipboard::answerRequest(const XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    // A request with no property comes from a client older than the ICCCM,
    // which names the target as the property to write.
    const Atom property = request.property != None ? request.property : request.target;
    Atom written = None;
    const bool inTime =
        request.time == CurrentTime || m_ownedSince == CurrentTime || !earlier(request.time, m_ownedSince);
    if (owns(request.selection) && inTime) {
        const Atom target = request.target;
        if (target == m_atoms.targets) {
            const Atom targets[] = {m_atoms.targets, m_atoms.timestamp, m_atoms.utf8, XA_STRING,
                                    m_atoms.text, m_atoms.plainUtf8, m_atoms.plain};
            XChangeProperty(fl_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), static_cast<int>(std::size(targets)));
            written = property;
        } else if (target == m_atoms.timestamp) {
            const long since = static_cast<long>(m_ownedSince);
            XChangeProperty(fl_display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&since), 1);
            written = property;
        } else if (target == m_atoms.utf8 || target == XA_STRING || target == m_atoms.text
                   || target == m_atoms.compoundText || target == m_atoms.plainUtf8 || target == m_atoms.plain) {
            // The number is plain ASCII, the same bytes in every one of
            // these; TEXT leaves the owner the choice.
            const Atom type = target == m_atoms.text ? m_atoms.utf8 : target;
            XChangeProperty(fl_display, request.requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_text.data()), static_cast<int>(m_text.size()));
            written = property;
        }
        // Anything else (MULTIPLE, images...) is refused.
    }
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.display = fl_display;
    answer.xselection.requestor = request.requestor;
    answer.xselection.selection = request.selection;
    answer.xselection.target = request.target;
    answer.xselection.property = written;
    answer.xselection.time = request.time;
    // A requestor gone by now makes both requests fail with BadWindow,
    // which the program's X error handler notes.
    XSendEvent(fl_display, request.requestor, False, NoEventMask, &answer);
    XFlush(fl_display);
}

void Clipboard::requestText(Selection selection)
{
    prepare();
    m_requested = selection == Selection::primary ? XA_PRIMARY : m_atoms.clipboard;
    m_requestTime = fl_event_time;
    ask(m_exchange.start());
    Fl::remove_timeout(timeUp, this);
    Fl::add_timeout(std::chrono::duration<double>(PasteExchange::answerTime).count(), timeUp, this);
}

void Clipboard::ask(TextTarget target)
{
    XConvertSelection(fl_display, m_requested, target == TextTarget::utf8 ? m_atoms.utf8 : XA_STRING,
                      m_atoms.paste, m_window, m_requestTime);
    XFlush(fl_display);
}

void Clipboard::keyTyped()
{
    m_exchange.keyTyped();
    Fl::remove_timeout(timeUp, this);
}

void Clipboard::timeUp(void* clipboard)
{
    auto& self = *static_cast<Clipboard*>(clipboard);
    if (const std::optional<Failure> failure = self.m_exchange.timedOut())
        self.m_listener.pasteFailed(*failure);
}

void Clipboard::answered(const XEvent& event)
{
    const XSelectionEvent& answer = event.xselection;
    const Atom asked = m_exchange.asked() == TextTarget::utf8 ? m_atoms.utf8 : XA_STRING;
    // An answer to an earlier request, or one made up by another client, is
    // not the one awaited. An owner gives the request's time back; one that
    // gives none is taken at its word.
    const bool awaited = m_exchange.waiting() && answer.selection == m_requested && answer.target == asked
                         && (answer.property == m_atoms.paste || answer.property == None)
                         && (answer.time == m_requestTime || answer.time == CurrentTime);
    if (!awaited) {
        if (answer.property == m_atoms.paste)
            XDeleteProperty(fl_display, m_window, m_atoms.paste);
        return;
    }
    if (answer.property == None) {
        finish(m_exchange.refused());
        return;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // At most readLimit bytes are read, whatever the owner wrote.
    const bool read = XGetWindowProperty(fl_display, m_window, m_atoms.paste, 0, m_exchange.readLimit() / 4, False,
                                         AnyPropertyType, &type, &format, &count, &after, &data)
                      == Success;
    // What is left of a long answer would stay in the X server till the
    // next paste.
    XDeleteProperty(fl_display, m_window, m_atoms.paste);
    SelectionReply reply;
    if (read && type != None) {
        if (type == m_atoms.incr)
            reply.type = ReplyType::incremental;
        else if (type == m_atoms.utf8 || type == XA_STRING || type == m_atoms.text || type == m_atoms.compoundText
                 || type == m_atoms.plainUtf8 || type == m_atoms.plain)
            reply.type = ReplyType::text;
        else
            reply.type = ReplyType::other;
        reply.format = format;
        reply.itemCount = count;
        reply.bytesAfter = after;
        reply.data = data;
    }
    finish(m_exchange.answered(reply));
    if (data)
        XFree(data);
}

void Clipboard::finish(const PasteExchange::Step& step)
{
    if (step.ask)
        ask(*step.ask);
    if (!step.result)
        return;
    Fl::remove_timeout(timeUp, this);
    if (const auto* text = std::get_if<std::string_view>(&*step.result))
        m_listener.pasted(*text);
    else
        m_listener.pasteFailed(std::get<Failure>(*step.result));
}
