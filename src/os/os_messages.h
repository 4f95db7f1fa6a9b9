// Looking up the handheld's texts by message id in the current language, and
// choosing that language.
#pragma once

namespace tl {

// Message ids served by the add-in language hook.
inline constexpr int kOsAddInFirstId = 8000;
inline constexpr int kOsAddInLastId = 8999;
// The exception message that error codes without a text of their own show.
inline constexpr int kOsExceptionMessageId = 415;
// "ERROR!", the title of the error boxes.
inline constexpr int kOsErrorTitleMessageId = 340;

// The text of the id in the current language (constant data, never freed), or
// null: for ids outside the table, slot 2279 and, while no add-in hook is set,
// the add-in range.
const char* OsGetMessage(int id);
// The same text, or "" where OsGetMessage answers null: for callers that
// show the text as it stands.
const char* OsMessageText(int id);

// Language index 0 German, 1 English, 2 Spanish, 3 French, 4 Portuguese (the
// order of the languages' own names): 0, or -1 with nothing changed for any
// other index.
int OsSetLanguage(int index);
// The index last set; -1 before the first OsSetLanguage.
int OsGetLanguage();

// With mode 1 sets the table number (0 and 1 English, 2 French, 3 German,
// 4 Portuguese, 5 Spanish) and answers 1; any other mode answers 0.
int OsSelectLanguageTable(int table, int mode);
// With mode 1 stores the text of the id in the current table in *out and
// answers 1; a table number outside 0 to 5 stores an empty text, and an id
// outside the table null, and both answer 0. Any other mode answers 0 at once.
int OsMessageByLanguage(int id, const char** out, int mode);

// The message id that an error code is shown with; 415 for codes without one.
int OsErrorMessageId(int code);

}  // namespace tl
