// The text of version lists and of their journals, shared by the foreground checker and the background
// updater: "version;<code>;<size>" first, then "key;abId;size;md5[;done]" lines. A list is trusted only
// as far as its keys stay inside the data folder, so a bad key rejects the whole list.
#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"
#include "client/update/UpdateFileInfo.h"
#include "client/update/VersionFileMap.h"

namespace VersionListText {

// Parses a list; `source` (the file or URL) names where an error was found. A size that is not an
// unsigned decimal or an unsafe key fails the list, logged with the source and the line number; an entry
// whose md5 is not 32 lower-case hex digits is left out, logged the same way.
base::Result<VersionFileMap> Parse(std::string_view text, std::string_view source);
// The second field of the first line, "0" for an empty text; a first line without ";" fails, logged.
base::Result<std::string> VersionCode(std::string_view text, std::string_view source);
// The header (or "version;0;0" when the map has none) and every other entry with its done flag, joined
// by line feeds, with none after the last line.
std::string Compose(const VersionFileMap& files);
// "key;abId;size;md5;done".
std::string EntryLine(const UpdateFileInfo& entry);
// Replaces the list file as a whole (UTF-8 without a byte-order mark, folders created).
bool Write(const VersionFileMap& files, const std::string& savePath);
// Appends the entry line and a line feed to the journal, whole or not at all.
bool AppendJournalLine(const std::string& journalPath, const UpdateFileInfo& entry);

// Relative and "/"-separated, with no empty, "." or ".." segment and no backslash, colon or NUL.
bool IsSafeKey(std::string_view key);
bool IsMd5Text(std::string_view md5);

}  // namespace VersionListText
