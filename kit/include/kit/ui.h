/* Creo's user interface: messages and commands. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

typedef int ProCmdId;

/* Answers of a command's access test. */
enum { PRO_CMD_ACCESS_UNAVAILABLE = 1, PRO_CMD_ACCESS_AVAILABLE = 3 };
/* The argument Creo passes to an access test. */
enum { PRO_CMD_ACCESS_QUERY = 0 };

typedef int (*ProCmdActionFn)(void);
typedef int (*ProCmdAccessFn)(int access_query);

/* Shows the text of key from the message file; argument may be null. */
KIT_API KitStatus ProMessageDisplay(const wchar_t* message_file, const char* key,
                                    const char* argument);

/* Adds a command; an action name already added answers PRO_TK_E_FOUND and
   changes nothing. */
KIT_API KitStatus ProCmdActionAdd(const char* action_name, ProCmdActionFn action,
                                  int priority, ProCmdAccessFn access,
                                  int allow_in_non_active, int allow_in_accessory,
                                  ProCmdId* command);
KIT_API KitStatus ProCmdIconSet(ProCmdId command, const char* icon_file);
KIT_API KitStatus ProCmdDesignate(ProCmdId command, const char* label, const char* help,
                                  const char* description, const wchar_t* message_file);

KIT_EXTERN_C_END
