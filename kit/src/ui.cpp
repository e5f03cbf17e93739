// Creo's user interface: the message log and the command registry.
#include "world.h"

using namespace kitsim;
using namespace kitsim::detail;

namespace {
// Returns the session's own entry, so the setters change the registered command itself. An unknown
// id gives null, and so does 0, since numbering starts at 1.
Command* FindCommand(CreoSession& s, ProCmdId id) {
    for (Command& c : s.commands)
        if (c.id == id) return &c;
    return nullptr;
}
}  // namespace

extern "C" {

KIT_API KitStatus ProMessageDisplay(const wchar_t* message_file, const char* key,
                                    const char* argument) {
    if (KitStatus st = Enter("ProMessageDisplay", {{"file", Text(message_file)},
                                                   {"key", Text(key)},
                                                   {"argument", Text(argument)}}))
        return st;
    // Arguments are checked before the session, so a missing file or key is reported even when no
    // session answers.
    if (!message_file || !key) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // The last field records whether an argument was given, because a null one is stored as empty
    // text and would otherwise look like an empty argument.
    s->messages.push_back(Message{message_file, key, argument ? argument : "", argument != nullptr});
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCmdActionAdd(const char* action_name, ProCmdActionFn action, int priority,
                                  ProCmdAccessFn access, int allow_in_non_active,
                                  int allow_in_accessory, ProCmdId* command) {
    if (KitStatus st = Enter("ProCmdActionAdd", {{"name", Text(action_name)},
                                                 {"priority", Num(priority)},
                                                 {"non_active", Num(allow_in_non_active)},
                                                 {"accessory", Num(allow_in_accessory)}}))
        return st;
    // The access function is not required; a null one is stored as it is.
    if (!action_name || !*action_name || !action || !command) return PRO_TK_BAD_INPUTS;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // An action name is added once; the command keeps its first functions.
    for (const Command& c : s->commands)
        if (c.name == action_name) return PRO_TK_E_FOUND;
    // Value initialization leaves the icon and the texts empty until ProCmdIconSet and
    // ProCmdDesignate fill them.
    Command c{};
    // Ids follow the order of adding: the first command is 1, the third is 3. They stay unique as
    // long as commands are not removed from the list.
    c.id = static_cast<ProCmdId>(s->commands.size()) + 1;
    c.name = action_name;
    c.action = action;
    c.access = access;
    c.priority = priority;
    s->commands.push_back(c);
    *command = c.id;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCmdIconSet(ProCmdId command, const char* icon_file) {
    if (KitStatus st = Enter("ProCmdIconSet", {{"command", Num(command)}, {"icon", Text(icon_file)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    // The lookup needs the session, so a session that doesn't answer is reported before an unknown
    // id or a null icon.
    Command* c = FindCommand(*s, command);
    if (!c || !icon_file) return PRO_TK_BAD_INPUTS;
    c->icon = icon_file;
    return PRO_TK_NO_ERROR;
}

KIT_API KitStatus ProCmdDesignate(ProCmdId command, const char* label, const char* help,
                                  const char* description, const wchar_t* message_file) {
    if (KitStatus st = Enter("ProCmdDesignate", {{"command", Num(command)},
                                                 {"label", Text(label)},
                                                 {"help", Text(help)},
                                                 {"description", Text(description)},
                                                 {"file", Text(message_file)}}))
        return st;
    CreoSession* s = Answering();
    if (!s) return PRO_TK_COMM_ERROR;
    Command* c = FindCommand(*s, command);
    // The label and the message file are required, while help and description may be null. The
    // check comes before the first assignment, so a refused call keeps the earlier texts.
    if (!c || !label || !message_file) return PRO_TK_BAD_INPUTS;
    c->label = label;
    // A null text is stored as empty, so designating again without help removes the help set
    // before.
    c->help = help ? help : "";
    c->description = description ? description : "";
    c->messageFile = message_file;
    return PRO_TK_NO_ERROR;
}

}  // extern "C"
