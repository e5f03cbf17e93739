/* The asynchronous client: starting, attaching, the event loop, and the
   session-wide requests. */
#pragma once

#include "kit/export.h"
#include "kit/types.h"

KIT_EXTERN_C_BEGIN

/* Called by the kit when the attached Creo session exits. */
typedef int (*ProServerExitFn)(void);

/* Prepares the client side; answers PRO_TK_BAD_CONTEXT once it is set up. */
KIT_API KitStatus AsyncInit(void);

/* Starts Creo with the command line and returns once Creo has called the
   application's user_initialize; does not attach. */
KIT_API KitStatus AsyncStart(const char* command, const char* text_dir);

/* Starts Creo with the command line and attaches to it. */
KIT_API KitStatus ProEngineerConnectionStart(const char* command, const char* text_dir,
                                             ProProcessHandle* process);

/* Attaches to a running session. The connection text is an identifier the
   kit issued, the host-field form
   "host:%s:address_version:%d:address_type:%d:rpcnum:%d:rpcversion:%d:netaddr:%s:netaddr_length:4",
   or empty to let the kit choose (with choose set, the first running
   session). An identifier that names no running session lets the kit try
   any running session, as the empty text does: the caller compares the
   identifier of the session it got. A non-null text folder makes Creo call
   user_initialize during the attach. An attachment to a session that
   exited or stopped answering has ended: the client attaches anew. */
KIT_API KitStatus AsyncConnect(const char* connection, const char* user, const char* context,
                               const char* text_dir, int choose, int time_limit,
                               int* chose, ProProcessHandle* process);

/* As AsyncConnect; with an empty connection text the session is picked by
   its registered workspace (null: any). */
KIT_API KitStatus AsyncConnectWorkspace(const char* connection, const char* user,
                                        const char* context, const wchar_t* workspace,
                                        const char* text_dir, int choose, int time_limit,
                                        int* chose, ProProcessHandle* process);

/* Answers 1 on success and 0 on failure (not a status). */
KIT_API int AsyncConnectInfoGet(ProProcessHandle process, ProConnectId identifier);

/* 0 while the client is attached and the session answers, else -1; an
   attachment it reports lost (the session exited or does not answer) has
   ended. */
KIT_API KitStatus AsyncStatusGet(void);

KIT_API KitStatus AsyncDisconnect(ProProcessHandle* process, int time_limit);

/* Serves Creo's calls into the application on the calling thread until
   interrupted, or until the connection check failed seven times in a row. */
KIT_API KitStatus AsyncEventLoopRun(void);
/* Makes a running AsyncEventLoopRun return; outside a loop it does nothing
   and answers PRO_TK_BAD_CONTEXT. */
KIT_API KitStatus AsyncEventLoopInterrupt(void);

KIT_API KitStatus pro_term(void);
KIT_API KitStatus pro_notify_on_svr_exit(ProServerExitFn notify);

/* The date code text is allocated by the kit: free it with KitBlockFree. */
KIT_API KitStatus ProEngineerDisplaydatecodeGet(char** date_code);

KIT_API KitStatus ProConfigoptGet(const wchar_t* option, ProLine value);
KIT_API KitStatus ProConfigoptSet(const wchar_t* option, const wchar_t* value);
/* Every value of the option, in order, as a new kit array of ProPath (each
   value cut to 259 characters); free it with KitArrayFree. An option that
   was never set answers PRO_TK_E_NOT_FOUND; one without values an empty
   array. */
KIT_API KitStatus ProConfigoptArrayGet(const wchar_t* option, KitArray* values);

/* Queues a macro; it runs once control returns to Creo or when
   ProMacroExecute runs the queue. */
KIT_API KitStatus ProMacroLoad(const wchar_t* macro);
/* Runs the queued macros in order and empties the queue. */
KIT_API KitStatus ProMacroExecute(void);

/* The size of a trail-file comment's field. */
#define PRO_COMMENT_SIZE 256

/* Appends the text as one comment line to the session's trail file: at
   most PRO_COMMENT_SIZE - 2 characters, all printable (no line breaks or
   other control characters); anything else, and a null text, answers
   PRO_TK_BAD_INPUTS and writes nothing. */
KIT_API KitStatus ProTrailfileCommentWrite(const wchar_t* comment);

KIT_API KitStatus ProCurrentWorkspaceGet(ProName workspace);
KIT_API KitStatus ProWorkspaceRegister(const wchar_t* workspace);

/* Compares the caller's wide-character size with the kit's own. The kit's
   size is written whenever the output is given; the status is 0 when the
   two agree and PRO_TK_GENERAL_ERROR when they differ. */
KIT_API KitStatus KitWcharSizeCheck(int size, int* kit_size);

/* Creo's working folder, with a trailing separator. */
KIT_API KitStatus ProDirectoryCurrentGet(ProPath folder);
/* Changes the working folder (a relative folder is taken from the current
   one); PRO_TK_INVALID_DIR for a folder that does not exist. */
KIT_API KitStatus ProDirectoryChange(const wchar_t* folder);

KIT_EXTERN_C_END
