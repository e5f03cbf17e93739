// The asynchronous client: start, attach, detach, and session-wide requests.
#include <cwchar>
#include <cwctype>
#include <regex>

#include "alloc.h"
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {

// Both halves must agree; a match in one of them is not enough.
bool SameHandle(const ProProcessHandle& a, const ProProcessHandle& b) {
    return a.low == b.low && a.high == b.high;
}

// Lists the sessions that are alive, in the order the world holds them, including those that have
// stopped answering. AttachTo turns the latter away later. The connect calls take the first entry
// when they have to choose.
std::vector<CreoSession*> Running() {
    std::vector<CreoSession*> out;
    for (auto& s : TheWorld().sessions)
        if (s->alive) out.push_back(s.get());
    return out;
}

// Compiled once, on first use. The groups count from 1: host, address version, address type,
// rpcnum, rpcversion, netaddr and its length. ByConnection relies on these numbers, so a new group
// in the middle would shift them.
const std::regex& HostForm() {
    static const std::regex form(
        "host:(.*):address_version:(-?[0-9]+):address_type:(-?[0-9]+):rpcnum:(-?[0-9]+)"
        ":rpcversion:(-?[0-9]+):netaddr:(.*):netaddr_length:([0-9]+)");
    return form;
}

// An identifier (not the host-field form) that names no running session:
// the kit then tries any running session.
bool NamesNoRunningSession(const std::string& text) {
    // Empty text already means any session. Text in the host form is kept even when it matches
    // nothing, so such a connect ends in PRO_TK_E_NOT_FOUND and does not fall back to another
    // session.
    if (text.empty() || std::regex_match(text, HostForm())) return false;
    for (CreoSession* s : Running())
        if (s->identifier == text) return false;
    return true;
}

// The connection text of the connect calls; PRO_TK_BAD_INPUTS when too
// long. An identifier that names no running session becomes the empty text:
// any running session.
KitStatus ConnectionText(const char* connection, std::string& text) {
    // A null connection is treated like an empty one.
    text = connection ? connection : "";
    // The size includes the terminating zero, so the text itself must be at least one character
    // shorter.
    if (text.size() >= PRO_CONNECT_ID_SIZE) return PRO_TK_BAD_INPUTS;
    if (NamesNoRunningSession(text)) text.clear();
    return PRO_TK_NO_ERROR;
}

// The journal's arguments the connect calls share.
std::map<std::string, std::string> ConnectArgs(const char* connection, const char* user,
                                               const char* context, const char* text_dir, int choose,
                                               int time_limit) {
    return {{"connection", Text(connection)}, {"user", Text(user)},     {"context", Text(context)},
            {"textdir", Text(text_dir)},      {"choose", Num(choose)}, {"timelimit", Num(time_limit)}};
}

// The session a connection text names; null when none does.
CreoSession* ByConnection(const std::string& text) {
    // Identifiers are tried first and must match exactly; only then is the text read as host
    // fields.
    for (CreoSession* s : Running())
        if (s->identifier == text) return s;
    std::smatch m;
    if (!std::regex_match(text, m, HostForm())) return nullptr;
    for (CreoSession* s : Running()) {
        const SessionSpec& p = s->desc;
        // The numeric fields are compared as numbers, so 007 matches 7. The last group, the
        // address length, must be present in the text but is not compared.
        if (m[1] == p.host && std::stoi(m[2]) == p.addressVersion && std::stoi(m[3]) == p.addressType &&
            std::stoi(m[4]) == p.rpcnum && std::stoi(m[5]) == p.rpcversion && m[6] == p.netaddr)
            return s;
    }
    return nullptr;
}

// Runs user_initialize on behalf of session s; answers its result.
int Initialize(CreoSession& s) {
    World& w = TheWorld();
    // The session's number is set only while user_initialize runs. The earlier value is put back
    // afterwards, not zero, so a nested call leaves the outer one's number intact.
    const int before = w.client.initializing;
    w.client.initializing = s.number;
    const int result = CallUserInitialize();
    w.client.initializing = before;
    return result;
}

// The flag keeps a null folder apart from an empty one, as both are stored as empty text.
void NoteTextFolder(CreoSession& s, const char* text_dir) {
    s.textFolderGiven = text_dir != nullptr;
    s.textFolder = text_dir ? text_dir : "";
}

// The attach shared by AsyncConnect and AsyncConnectWorkspace once the
// session is chosen.
KitStatus AttachTo(CreoSession* s, const char* text_dir, int candidates, int* chose,
                   ProProcessHandle* process) {
    if (!s) return PRO_TK_E_NOT_FOUND;
    // Tested before the session is touched, so a session that does not answer keeps its text
    // folder and user_initialize is not run.
    if (!s->answering) return PRO_TK_COMM_ERROR;
    NoteTextFolder(*s, text_dir);
    // Without a text folder the attach goes ahead and user_initialize is not called. With one, a
    // nonzero result is passed to the caller and the process handle is not written.
    if (text_dir) {
        const int result = Initialize(*s);
        if (result != 0) return result;   // the attach is rolled back
    }
    *process = Attach(*s);
    // Tells the caller whether a choice was made for it: 1 when the session was the first of
    // several candidates, 0 when there was only one. With three candidates it is 1.
    if (chose) *chose = candidates > 1 ? 1 : 0;
    return PRO_TK_NO_ERROR;
}

// The conditions for a new attachment, in this order: a place for the process handle, an earlier
// AsyncInit, and no attachment that is still live.
KitStatus CheckClient(const ProProcessHandle* process) {
    const World& w = TheWorld();
    if (!process) return PRO_TK_BAD_INPUTS;
    if (!w.client.setUp) return PRO_TK_BAD_CONTEXT;
    if (LiveAttachment()) return PRO_TK_E_BUSY;
    // An attachment to a session that exited or stopped answering has
    // ended: the client attaches anew.
    if (w.client.attached) Detach();
    return PRO_TK_NO_ERROR;
}

// Converts one character at a time with towlower, so the result for letters outside ASCII depends
// on the C locale.
std::wstring Lower(const std::wstring& s) {
    std::wstring out(s);
    for (auto& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

// Configuration option names are not case-sensitive.
std::vector<std::wstring>* FindOption(CreoSession& s, const std::wstring& name) {
    // Stored names keep the spelling they were first set with, so a direct lookup by key would
    // miss other spellings; each name is lowered and compared instead. The pointer returned leads
    // into the session's options, so ProConfigoptSet can write through it.
    for (auto& o : s.desc.options)
        if (Lower(o.first) == Lower(name)) return &o.second;
    return nullptr;
}

bool IsMultiValued(const CreoSession& s, const std::wstring& name) {
    for (const std::wstring& m : s.desc.multiValued)
        if (Lower(m) == Lower(name)) return true;
    return false;
}

}  // namespace

extern "C" {

KIT_API KitStatus AsyncInit(void) {
    if (KitStatus st = Enter("AsyncInit")) return st;
    World& w = TheWorld();
    // Setting up happens once; a second call is refused and changes nothing.
    if (w.client.setUp) return PRO_TK_BAD_CONTEXT;
    w.client.setUp = true;
    return PRO_TK_NO_ERROR;
}

// Starts a session without attaching to it: no process handle is handed out. AsyncInit must have
// come first.
KIT_API KitStatus AsyncStart(const char* command, const char* text_dir) {
    if (KitStatus st = Enter("AsyncStart", {{"command", Text(command)}, {"textdir", Text(text_dir)}}))
        return st;
    if (!command) return PRO_TK_BAD_INPUTS;
    if (!TheWorld().client.setUp) return PRO_TK_BAD_CONTEXT;
    CreoSession& s = StartSession(command);
    NoteTextFolder(s, text_dir);
    // The caller gets the result of user_initialize itself as the status.
    return Initialize(s);
}

KIT_API KitStatus ProEngineerConnectionStart(const char* command, const char* text_dir,
                                             ProProcessHandle* process) {
    if (KitStatus st = Enter("ProEngineerConnectionStart",
                             {{"command", Text(command)}, {"textdir", Text(text_dir)}}))
        return st;
    if (!command) return PRO_TK_BAD_INPUTS;
    // Checked before the start, so a client that is already attached or not set up does not cause
    // a session to be started.
    if (KitStatus st = CheckClient(process)) return st;
    CreoSession& s = StartSession(command);
    NoteTextFolder(s, text_dir);
    // Runs whether or not a text folder was given, unlike in AttachTo. The attachment is made only
    // when the result is zero.
    const int result = Initialize(s);
    if (result != 0) return result;
    *process = Attach(s);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus AsyncConnect(const char* connection, const char* user, const char* context,
                               const char* text_dir, int choose, int time_limit, int* chose,
                               ProProcessHandle* process) {
    if (KitStatus st =
            Enter("AsyncConnect", ConnectArgs(connection, user, context, text_dir, choose, time_limit)))
        return st;
    // The user, context and time limit appear only in the journal entry above and have no effect
    // on which session is chosen.
    if (KitStatus st = CheckClient(process)) return st;
    std::string text;
    if (KitStatus st = ConnectionText(connection, text)) return st;
    const std::vector<CreoSession*> running = Running();
    // A text that is still not empty names one session, so there is a single candidate and the
    // choose flag plays no part.
    if (!text.empty()) return AttachTo(ByConnection(text), text_dir, 1, chose, process);
    if (running.empty()) return PRO_TK_E_NOT_FOUND;
    // With two sessions running and choose at 0 the caller gets PRO_TK_E_AMBIGUOUS. With choose
    // set, the first one is taken and chose becomes 1.
    if (running.size() > 1 && !choose) return PRO_TK_E_AMBIGUOUS;
    return AttachTo(running.front(), text_dir, static_cast<int>(running.size()), chose, process);
}

KIT_API KitStatus AsyncConnectWorkspace(const char* connection, const char* user,
                                        const char* context, const wchar_t* workspace,
                                        const char* text_dir, int choose, int time_limit,
                                        int* chose, ProProcessHandle* process) {
    std::map<std::string, std::string> args =
        ConnectArgs(connection, user, context, text_dir, choose, time_limit);
    args["workspace"] = Text(workspace);
    if (KitStatus st = Enter("AsyncConnectWorkspace", args)) return st;
    if (KitStatus st = CheckClient(process)) return st;
    std::string text;
    if (KitStatus st = ConnectionText(connection, text)) return st;
    std::vector<CreoSession*> candidates;
    if (!text.empty()) {
        // A session named by the connection is only a candidate here: it must still pass the
        // workspace filter below.
        if (CreoSession* s = ByConnection(text)) candidates.push_back(s);
    } else {
        candidates = Running();
    }
    // Null means any workspace, while an empty name matches only sessions that have none. The
    // filter runs before the candidates are counted: of three sessions with one in the workspace,
    // that one is taken without the choose flag, and chose becomes 0.
    if (workspace) {
        std::vector<CreoSession*> matching;
        for (CreoSession* s : candidates)
            if (s->desc.workspace == workspace) matching.push_back(s);
        candidates.swap(matching);
    }
    if (candidates.empty()) return PRO_TK_E_NOT_FOUND;
    if (candidates.size() > 1 && !choose) return PRO_TK_E_AMBIGUOUS;
    return AttachTo(candidates.front(), text_dir, static_cast<int>(candidates.size()), chose, process);
}

// Answers 1 or 0 and not a status, so a failed Enter also has to become 0. The process handle must
// be the one from the current attachment.
KIT_API int AsyncConnectInfoGet(ProProcessHandle process, ProConnectId identifier) {
    if (Enter("AsyncConnectInfoGet") != PRO_TK_NO_ERROR) return 0;
    const World& w = TheWorld();
    CreoSession* s = SessionByNumber(w.client.attached);
    if (!identifier || !s || !s->alive || !SameHandle(process, w.client.process)) return 0;
    const std::string& id = s->identifier;
    // An identifier too long for the buffer is cut to leave room for the terminator, which copy
    // does not write.
    const std::size_t n = id.size() < PRO_CONNECT_ID_SIZE ? id.size() : PRO_CONNECT_ID_SIZE - 1;
    id.copy(identifier, n);
    identifier[n] = '\0';
    return 1;
}

KIT_API KitStatus AsyncStatusGet(void) {
    if (KitStatus st = Enter("AsyncStatusGet")) return st;
    if (LiveAttachment()) return PRO_TK_NO_ERROR;
    // Reported lost: an attachment to a session that exited or stopped
    // answering has ended.
    if (TheWorld().client.attached) Detach();
    return PRO_TK_GENERAL_ERROR;
}

KIT_API KitStatus AsyncDisconnect(ProProcessHandle* process, int time_limit) {
    if (KitStatus st = Enter("AsyncDisconnect", {{"timelimit", Num(time_limit)}})) return st;
    const World& w = TheWorld();
    if (!process || !w.client.attached || !SameHandle(*process, w.client.process))
        return PRO_TK_BAD_INPUTS;
    const CreoSession* s = SessionByNumber(w.client.attached);
    // Worked out before Detach, while the client still names the session it was attached to.
    const bool answering = s && s->alive && s->answering;
    Detach();
    *process = ProProcessHandle{0, 0};
    // PRO_TK_COMM_ERROR only says that the session was already gone or silent. The client is
    // detached and its handle cleared in that case too.
    return answering ? PRO_TK_NO_ERROR : PRO_TK_COMM_ERROR;
}

KIT_API KitStatus pro_term(void) {
    if (KitStatus st = Enter("pro_term")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // The client that asked for the end gets no exit notification.
    s->alive = false;
    // The client is detached only if the session that ended is the one it was attached to.
    if (TheWorld().client.attached == s->number) Detach();
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus pro_notify_on_svr_exit(ProServerExitFn notify) {
    if (KitStatus st = Enter("pro_notify_on_svr_exit")) return st;
    if (!Answering()) return PRO_TK_COMM_ERROR;
    // One function is held at a time, so a later call replaces the earlier one.
    TheWorld().client.exitNotify = notify;
    return PRO_TK_NO_ERROR;
}

// The text is placed in a newly made block and its address is handed to the caller; the session's
// own string is not exposed.
KIT_API KitStatus ProEngineerDisplaydatecodeGet(char** date_code) {
    if (KitStatus st = Enter("ProEngineerDisplaydatecodeGet")) return st;
    if (!date_code) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    *date_code = NewBlockText(s->desc.dateCode);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProConfigoptGet(const wchar_t* option, ProLine value) {
    if (KitStatus st = Enter("ProConfigoptGet", {{"option", Text(option)}})) return st;
    if (!option || !value) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    const std::vector<std::wstring>* values = FindOption(*s, option);
    // An option that exists but has no values is reported like one that does not exist.
    if (!values || values->empty()) return PRO_TK_E_NOT_FOUND;
    // For an option with several values this gives only the first; ProConfigoptArrayGet returns
    // them all.
    const std::wstring& v = values->front();
    // A value too long for the line is cut without an error, keeping the last place for the
    // terminator.
    const std::size_t n = v.size() < PRO_LINE_SIZE ? v.size() : PRO_LINE_SIZE - 1;
    v.copy(value, n);
    value[n] = L'\0';
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProConfigoptSet(const wchar_t* option, const wchar_t* value) {
    if (KitStatus st = Enter("ProConfigoptSet", {{"option", Text(option)}, {"value", Text(value)}}))
        return st;
    if (!option || !*option || !value) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    std::vector<std::wstring>* values = FindOption(*s, option);
    // An unknown option is added under the spelling given here, and later calls find it in any
    // case. A known one gains a value if it is listed as multi-valued; otherwise its old value is
    // replaced.
    if (!values)
        s->desc.options[option] = {value};
    else if (IsMultiValued(*s, option))
        values->push_back(value);   // the others stay, in order
    else
        *values = {value};
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProConfigoptArrayGet(const wchar_t* option, KitArray* values) {
    if (KitStatus st = Enter("ProConfigoptArrayGet", {{"option", Text(option)}})) return st;
    if (!option || !values) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    const std::vector<std::wstring>* stored = FindOption(*s, option);
    // Only an unknown option is an error here. One with an empty list gives an empty array and
    // success, where ProConfigoptGet would answer PRO_TK_E_NOT_FOUND.
    if (!stored) return PRO_TK_E_NOT_FOUND;
    std::vector<ProPath> paths(stored->size());
    for (std::size_t i = 0; i < stored->size(); ++i)
        CopyField(paths[i], PRO_PATH_SIZE, (*stored)[i]);
    *values = NewArray(static_cast<int>(sizeof(ProPath)), static_cast<int>(paths.size()),
                       paths.empty() ? nullptr : paths.data());
    return *values ? PRO_TK_NO_ERROR : PRO_TK_OUT_OF_MEMORY;
}

KIT_API KitStatus ProMacroLoad(const wchar_t* macro) {
    if (KitStatus st = Enter("ProMacroLoad", {{"macro", Text(macro)}})) return st;
    if (!macro) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // Loading only queues the macro; nothing counts as run until ProMacroExecute.
    s->macros.push_back(macro);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProMacroExecute() {
    if (KitStatus st = Enter("ProMacroExecute")) return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // The whole queue moves to the record of macros run, in the order of loading. It is then
    // emptied, so a second execute without a new load adds nothing and still succeeds.
    s->macrosRun.insert(s->macrosRun.end(), s->macros.begin(), s->macros.end());
    s->macros.clear();
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProTrailfileCommentWrite(const wchar_t* comment) {
    if (KitStatus st = Enter("ProTrailfileCommentWrite", {{"comment", Text(comment)}})) return st;
    if (!comment) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    const std::wstring text(comment);
    if (text.size() > PRO_COMMENT_SIZE - 2) return PRO_TK_BAD_INPUTS;
    for (wchar_t c : text)
        if (c < L' ' || c == 0x7f) return PRO_TK_BAD_INPUTS;
    s->trailComments.push_back(text);
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCurrentWorkspaceGet(ProName workspace) {
    if (KitStatus st = Enter("ProCurrentWorkspaceGet")) return st;
    if (!workspace) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // A session without a workspace gives PRO_TK_E_NOT_FOUND and leaves the caller's buffer
    // unwritten.
    if (s->desc.workspace.empty()) return PRO_TK_E_NOT_FOUND;
    const std::wstring& v = s->desc.workspace;
    const std::size_t n = v.size() < PRO_NAME_SIZE ? v.size() : PRO_NAME_SIZE - 1;
    v.copy(workspace, n);
    workspace[n] = L'\0';
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProWorkspaceRegister(const wchar_t* workspace) {
    if (KitStatus st = Enter("ProWorkspaceRegister", {{"workspace", Text(workspace)}})) return st;
    if (!workspace || !*workspace) return PRO_TK_BAD_INPUTS;
    // A name that would not fit with its terminator is refused, not cut. A name registered here
    // therefore comes back whole from ProCurrentWorkspaceGet.
    if (std::wcslen(workspace) >= PRO_NAME_SIZE) return PRO_TK_LINE_TOO_LONG;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // Replaces the session's workspace, and with it the name that AsyncConnectWorkspace compares
    // against.
    s->desc.workspace = workspace;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus KitWcharSizeCheck(int size, int* kit_size) {
    if (KitStatus st = Enter("KitWcharSizeCheck", {{"size", Num(size)}})) return st;
    const int own = TheWorld().wcharSize;
    // Written before the comparison, so on a mismatch the caller still learns which size the kit
    // uses. The call needs no session.
    if (kit_size) *kit_size = own;
    return size == own ? PRO_TK_NO_ERROR : PRO_TK_GENERAL_ERROR;
}

}  // extern "C"
