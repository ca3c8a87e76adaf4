#pragma once
// Ini files with the semantics of the Windows private-profile functions: section and key
// names compare without regard to letter case, an absent key gives the caller's default, a
// write changes one key or one section and keeps every other line as it stood (comments,
// blank lines, order, sections of other programs). Lines, values and paths have no length
// limit.
//
// Writes replace the file atomically (FileIO) while an exclusive lock is held on a lock file
// beside it (path + ".lock", flock), so two processes or two plug-in objects that change the
// file at the same moment lose no update. Reads take no lock: a reader sees the old file or
// the new one, whole.
//
// Threads: any. An IniDocument has no lock of its own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using IniEntries = std::vector<std::pair<std::string, std::string>>;

// The lines of one ini file, read and changed in memory.
class IniDocument
{
public:
  IniDocument() = default;
  explicit IniDocument(std::string_view text);

  // The value of key in the first section of that name, blanks around it removed; empty
  // when the section or the key is absent.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  bool HasSection(std::string_view section) const;

  // key := value. A missing key is added at the end of its section, a missing section at
  // the end of the file. False, with nothing changed, when a name or the value cannot be
  // stored in an ini line (see IsStorable).
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);
  // The section's lines become the entries ("key=value", in order); the section stays,
  // empty when there are none. False, with nothing changed, when an entry cannot be stored.
  bool ReplaceSection(std::string_view section, const IniEntries& entries);

  // The file's text: every line followed by a line feed.
  std::string Text() const;

  // A section name, key or value that reads back as written: no line break or zero byte;
  // a section name without ']'; a key that is not empty, has no '=' and does not begin like
  // a section or a comment. Blanks around keys and values are not kept by the format.
  static bool IsStorableSection(std::string_view section);
  static bool IsStorableKey(std::string_view key);
  static bool IsStorableValue(std::string_view value);

private:
  struct Range
  {
    size_t mHeader; // index of the section's header line
    size_t mEnd;    // index of the next header, or the number of lines
  };

  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;
  // The index after the section's last line that is not blank.
  size_t EndOfContent(const Range& range) const;

  std::vector<std::string> mLines;
};

enum class IniReadResult { kRead, kMissing, kFailed };

// Reads the file into document (empty when the file is missing). kFailed when a file exists
// but cannot be read or is not a regular file; error then says why.
IniReadResult ReadIniDocument(const std::string& path, IniDocument* document, std::string* error = nullptr);

// Under the file's lock: reads the file (a missing one counts as empty), lets change edit the
// document and, when change returns true, writes it back atomically. False when the lock
// cannot be taken, an existing file cannot be read, change returns false or the write
// fails; the file is then as it was.
bool UpdateIniFile(const std::string& path, const std::function<bool(IniDocument&)>& change,
                   std::string* error = nullptr);

// Under the file's lock: when no file exists at path, creates it with the text and returns
// true; *existed tells whether a file was already there (it is then left alone).
bool CreateIniFile(const std::string& path, std::string_view text, bool* existed, std::string* error = nullptr);

// The private-profile forms: one read or one change per call.
std::string IniGetString(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view defaultValue);
bool IniWriteString(const std::string& path, std::string_view section, std::string_view key, std::string_view value);
bool IniWriteSection(const std::string& path, std::string_view section, const IniEntries& entries);
