// statement_forms.h — what each keyword statement and each operation call takes, checked once a line is split into words.
#pragma once

#include <stdint.h>

#include "runner/message_text.h"
#include "runner/script_parser.h"

// The statement kind a keyword word names (without regard to case), or kOperation when the word
// is no keyword.
StatementKind KeywordKind(const uint8_t* word, int16_t length);

// Checks the arguments of a statement whose kind is set: their number and their kinds.
bool CheckStatementForm(const uint8_t* line, const Statement& statement, MessageText& error);
