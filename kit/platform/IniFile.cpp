/*
 * Reads and edits ini text as a list of raw lines, so an edit rewrites only the lines it touches.
 * IniDocument finds a section as the span from its first matching header to the next header of any
 * name, finds keys inside that span, and inserts new keys after the section's last non-blank line.
 * The file functions wrap the document: reads take no lock, while UpdateIniFile and CreateIniFile
 * hold IniFileLock across read, change and write, so writers that use them are serialised.
 */
#include "IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include "FileIO.h"
#include "TextLines.h"

namespace {

constexpr char kCommentMark = ';';
constexpr size_t kNoSizeLimit = std::numeric_limits<size_t>::max();

// Line feed is not listed because lines are split before these helpers see them; a carriage return
// left in a line is trimmed as a blank.
bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// ASCII-only lowering that does not depend on the locale; other bytes compare exactly.
char Lower(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i]))
      return false;
  return true;
}

// "[name]" with blanks around: true and the name (blanks removed).
bool ParseHeader(std::string_view line, std::string_view* name)
{
  // A line is a header as soon as it begins with '[': "[ Main ] x" names Main, and "[Main" without
  // ']' names Main as well.
  line = Trim(line);
  if (line.empty() || line.front() != '[')
    return false;
  line.remove_prefix(1);
  const size_t close = line.find(']');
  *name = Trim(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

// "key=value": true with both, blanks removed. Comments and lines without '=' are no keys.
bool ParseKey(std::string_view line, std::string_view* key, std::string_view* value)
{
  line = Trim(line);
  // Comments and header lines never yield keys, so a line such as "[a=b]" is not read as the key
  // "[a".
  if (line.empty() || line.front() == kCommentMark || line.front() == '[')
    return false;
  // The first '=' splits, so "path = a=b" gives the key "path" and the value "a=b".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return false;
  *key = Trim(line.substr(0, equals));
  *value = Trim(line.substr(equals + 1));
  return true;
}

bool HasLineBreakOrZero(std::string_view text)
{
  // The explicit length of 3 keeps the zero byte in the set; a plain literal would end at it.
  return text.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

std::string KeyLine(std::string_view key, std::string_view value)
{
  std::string line(key);
  line += '=';
  line += value;
  return line;
}

// An exclusive lock on path + ".lock", held while the object lives. The lock file stays:
// removing it would let a waiting process lock a file that no longer has a name.
class IniFileLock
{
public:
  explicit IniFileLock(const std::string& path)
  {
    const std::string lockPath = path + ".lock";
    // O_CLOEXEC keeps spawned programs from inheriting the descriptor and with it the lock.
    mFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (mFd < 0)
    {
      mError = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
      return;
    }
    // Blocks until other holders release the lock; a signal interrupting the wait retries instead
    // of failing.
    while (::flock(mFd, LOCK_EX) != 0)
    {
      if (errno == EINTR)
        continue;
      mError = "cannot lock " + lockPath + ": " + std::strerror(errno);
      ::close(mFd);
      mFd = -1;
      return;
    }
  }
  ~IniFileLock()
  {
    if (mFd >= 0)
      ::close(mFd); // closing the last descriptor releases the lock
  }
  IniFileLock(const IniFileLock&) = delete;
  IniFileLock& operator=(const IniFileLock&) = delete;

  bool IsHeld() const { return mFd >= 0; }
  const std::string& Error() const { return mError; }

private:
  int mFd = -1;
  std::string mError;
};

// Lets callers fail in one statement; error may be null.
bool Fail(std::string* error, const std::string& text)
{
  if (error)
    *error = text;
  return false;
}

} // namespace

// ---- IniDocument ----

IniDocument::IniDocument(std::string_view text)
{
  // A carriage return stays in the line: the line is written back as it was read.
  ForEachLine(text, [this](std::string_view line) { mLines.emplace_back(line); });
}

bool IniDocument::IsStorableSection(std::string_view section)
{
  // ']' is refused because ParseHeader ends the name at the first one.
  return !HasLineBreakOrZero(section) && section.find(']') == std::string_view::npos;
}

bool IniDocument::IsStorableKey(std::string_view key)
{
  const std::string_view trimmed = Trim(key);
  // Line breaks and '=' are checked on the untrimmed key, the first character on the trimmed one,
  // since ParseKey trims before it looks.
  return !trimmed.empty() && !HasLineBreakOrZero(key) && key.find('=') == std::string_view::npos &&
         trimmed.front() != '[' && trimmed.front() != kCommentMark;
}

bool IniDocument::IsStorableValue(std::string_view value)
{
  return !HasLineBreakOrZero(value);
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const
{
  // Only the first matching section is returned, and its range stops at the very next header, so a
  // later section of the same name is neither read nor changed. For the lines "[a]", "x=1", "",
  // "[b]", FindSection("A") gives {0, 3}.
  section = Trim(section);
  std::optional<Range> found;
  for (size_t i = 0; i < mLines.size(); ++i)
  {
    std::string_view name;
    if (!ParseHeader(mLines[i], &name))
      continue;
    if (found)
    {
      found->mEnd = i;
      return found;
    }
    if (EqualNoCase(name, section))
      found = Range{i, mLines.size()};
  }
  return found;
}

std::optional<size_t> IniDocument::FindKey(const Range& range, std::string_view key) const
{
  key = Trim(key);
  // Starts after the header; the first matching key wins.
  for (size_t i = range.mHeader + 1; i < range.mEnd; ++i)
  {
    std::string_view lineKey;
    std::string_view value;
    if (ParseKey(mLines[i], &lineKey, &value) && EqualNoCase(lineKey, key))
      return i;
  }
  return std::nullopt;
}

size_t IniDocument::EndOfContent(const Range& range) const
{
  size_t end = range.mEnd;
  while (end > range.mHeader + 1 && Trim(mLines[end - 1]).empty())
    --end;
  return end;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const
{
  const std::optional<Range> range = FindSection(section);
  if (!range)
    return std::nullopt;
  const std::optional<size_t> line = FindKey(*range, key);
  if (!line)
    return std::nullopt;
  std::string_view lineKey;
  std::string_view value;
  // The key was found with ParseKey, so this call succeeds and only extracts the value again.
  ParseKey(mLines[*line], &lineKey, &value);
  return std::string(value);
}

std::string IniDocument::Get(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
  const std::optional<std::string> value = Find(section, key);
  return value ? *value : std::string(defaultValue);
}

bool IniDocument::HasSection(std::string_view section) const
{
  return FindSection(section).has_value();
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
  // Validated first, so a rejected call leaves every line untouched.
  if (!IsStorableSection(section) || !IsStorableKey(key) || !IsStorableValue(value))
    return false;
  const std::optional<Range> range = FindSection(section);
  if (!range)
  {
    // A new section goes at the end of the file with the key right under its header; names are
    // written trimmed.
    mLines.push_back("[" + std::string(Trim(section)) + "]");
    mLines.push_back(KeyLine(Trim(key), value));
    return true;
  }
  // An existing key is replaced in place; a new one goes before the trailing blank lines: in the
  // example above, Set("a", "y", "2") puts "y=2" at index 2 and keeps the blank line before "[b]".
  if (const std::optional<size_t> line = FindKey(*range, key))
    mLines[*line] = KeyLine(Trim(key), value);
  else
    mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(EndOfContent(*range)), KeyLine(Trim(key), value));
  return true;
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key)
{
  const std::optional<Range> range = FindSection(section);
  if (!range)
    return;
  // Only the first key of that name is removed; nothing happens when the section or key is absent.
  if (const std::optional<size_t> line = FindKey(*range, key))
    mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(*line));
}

void IniDocument::DeleteSection(std::string_view section)
{
  const std::optional<Range> range = FindSection(section);
  // Removes the header, its lines and any trailing blank lines up to the next header.
  if (range)
    mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(range->mHeader),
                 mLines.begin() + static_cast<std::ptrdiff_t>(range->mEnd));
}

bool IniDocument::ReplaceSection(std::string_view section, const IniEntries& entries)
{
  if (!IsStorableSection(section))
    return false;
  // Every entry is checked before anything changes, so one bad entry rejects the whole call.
  for (const auto& [key, value] : entries)
    if (!IsStorableKey(key) || !IsStorableValue(value))
      return false;

  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const auto& [key, value] : entries)
    lines.push_back(KeyLine(Trim(key), value));

  const std::optional<Range> range = FindSection(section);
  if (!range)
  {
    mLines.push_back("[" + std::string(Trim(section)) + "]");
    mLines.insert(mLines.end(), lines.begin(), lines.end());
    return true;
  }
  // Blank lines that separate the section from the next one stay.
  const auto first = mLines.begin() + static_cast<std::ptrdiff_t>(range->mHeader + 1);
  const auto last = mLines.begin() + static_cast<std::ptrdiff_t>(EndOfContent(*range));
  const auto inserted = mLines.erase(first, last);
  // New lines go where the old content began; an empty entries list leaves only the header and the
  // kept blank lines.
  mLines.insert(inserted, lines.begin(), lines.end());
  return true;
}

std::string IniDocument::Text() const
{
  std::string text;
  size_t size = 0;
  // Sizes the result first; an empty document gives an empty string.
  for (const std::string& line : mLines)
    size += line.size() + 1;
  text.reserve(size);
  for (const std::string& line : mLines)
  {
    text += line;
    text += '\n';
  }
  return text;
}

// ---- Files ----

IniReadResult ReadIniDocument(const std::string& path, IniDocument* document, std::string* error)
{
  struct stat info{};
  // Only ENOENT or an empty path counts as missing; other stat errors fall through so
  // ReadRegularFile can report them.
  if (path.empty() || (::stat(path.c_str(), &info) != 0 && errno == ENOENT))
  {
    *document = IniDocument();
    return IniReadResult::kMissing;
  }
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(path, kNoSizeLimit, &bytes, error))
    return IniReadResult::kFailed;
  *document = IniDocument(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return IniReadResult::kRead;
}

bool UpdateIniFile(const std::string& path, const std::function<bool(IniDocument&)>& change, std::string* error)
{
  if (path.empty())
    return Fail(error, "no ini file");
  // The lock is taken before the read, so the read, change and write form one step against other
  // writers.
  IniFileLock lock(path);
  if (!lock.IsHeld())
    return Fail(error, lock.Error());

  IniDocument document;
  std::string readError;
  const IniReadResult read = ReadIniDocument(path, &document, &readError);
  if (read == IniReadResult::kFailed)
    return Fail(error, "cannot read " + path + ": " + readError);
  const std::string before = document.Text();
  if (!change(document))
    return Fail(error, "a value cannot be stored in the ini file");
  const std::string after = document.Text();
  // before and after are both normalised by Text, so an unchanged file is not rewritten even if it
  // lacked a final line feed; a missing file is written whenever change succeeds, which creates
  // it.
  if (read == IniReadResult::kRead && after == before)
    return true;
  std::string writeError;
  if (!WriteFileAtomically(path, after.data(), after.size(), &writeError))
    return Fail(error, "cannot write " + path + ": " + writeError);
  return true;
}

bool CreateIniFile(const std::string& path, std::string_view text, bool* existed, std::string* error)
{
  *existed = false;
  if (path.empty())
    return Fail(error, "no ini file");
  IniFileLock lock(path);
  if (!lock.IsHeld())
    return Fail(error, lock.Error());
  struct stat info{};
  // lstat, so a symbolic link counts as an existing file even when it points to nothing.
  if (::lstat(path.c_str(), &info) == 0)
  {
    *existed = true;
    return false;
  }
  if (text.empty())
  {
    // Nothing to replace and nothing to lose: a plain new file will do.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    // O_EXCL makes the open fail rather than truncate when a file is already there; the mode is
    // reduced by the umask.
    if (fd < 0)
      return Fail(error, "cannot create " + path + ": " + std::strerror(errno));
    ::close(fd);
    return true;
  }
  std::string writeError;
  // Written atomically, so a reader never sees part of the text.
  if (!WriteFileAtomically(path, text.data(), text.size(), &writeError))
    return Fail(error, "cannot create " + path + ": " + writeError);
  return true;
}

std::string IniGetString(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view defaultValue)
{
  IniDocument document;
  // The result is ignored: a missing or unreadable file leaves the document empty, so the default
  // is returned.
  ReadIniDocument(path, &document);
  return document.Get(section, key, defaultValue);
}

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
  // A false from Set, for a name or value that cannot be stored, becomes the update's failure and
  // nothing is written.
  return UpdateIniFile(path, [&](IniDocument& document) { return document.Set(section, key, value); });
}

bool IniWriteSection(const std::string& path, std::string_view section, const IniEntries& entries)
{
  return UpdateIniFile(path, [&](IniDocument& document) { return document.ReplaceSection(section, entries); });
}
