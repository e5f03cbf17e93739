/* Statuses answered by every kit function. Outputs are valid only on 0. */
#pragma once

/* A plain int where 0 is success and every named failure is negative, so a status used as a truth
   value reads true on failure. */
typedef int KitStatus;

/* Values are explicit because the codes count down with gaps; an entry without one after -45 would
   become -44. */
enum {
    PRO_TK_NO_ERROR = 0,
    PRO_TK_GENERAL_ERROR = -1,
    PRO_TK_BAD_INPUTS = -2,
    PRO_TK_USER_ABORT = -3,
    PRO_TK_E_NOT_FOUND = -4,
    PRO_TK_E_FOUND = -5,
    PRO_TK_LINE_TOO_LONG = -6,
    PRO_TK_CONTINUE = -7,
    PRO_TK_BAD_CONTEXT = -8,
    PRO_TK_NOT_IMPLEMENTED = -9,
    PRO_TK_OUT_OF_MEMORY = -10,
    PRO_TK_COMM_ERROR = -11,
    PRO_TK_SUPP_PARENTS = -13,
    PRO_TK_INVALID_DIR = -15,
    PRO_TK_INVALID_PTR = -19,
    PRO_TK_NOT_EXIST = -23,
    PRO_TK_E_AMBIGUOUS = -36,
    PRO_TK_E_DEADLOCK = -37,
    PRO_TK_E_BUSY = -38,
    PRO_TK_E_IN_USE = -39,
    PRO_TK_EMPTY = -45
};
