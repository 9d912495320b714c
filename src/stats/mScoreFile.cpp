#include "mScoreFile.h"

#include "FileSystem.h"
#include "FileText.h"
#include "SafeFileName.h"
#include "ScoreFileLock.h"
#include "TextFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mScoreFile {
namespace {

bool IsDigits(const QString& s) {
    return TextFields::DigitsValue(s, 18).has_value();
}

} // namespace

QString PathIn(const QString& appDir, const QString& player) {
    const QFileInfo product(appDir);
    return QDir(product.path())
        .filePath(product.fileName() + SafeFileName(player) + QStringLiteral(".sre"));
}

QByteArray FormatLine(const ScoreRecord& r, bool withPlayer) {
    QByteArray out;
    out.reserve(64 + r.GameName.size() + r.GameNo.size());
    TextFields::AppendQuoted(out, r.Date);
    out += ',';
    TextFields::AppendQuoted(out, r.GameName);
    out += ',';
    if (r.GameNoIsText || !IsDigits(r.GameNo))
        TextFields::AppendQuoted(out, r.GameNo);
    else
        out += r.GameNo.toLatin1();
    out += ',';
    out += QByteArray::number(r.Time) + ',' + QByteArray::number(r.Moves) + ',' +
           QByteArray::number(r.Score) + ',' + QByteArray::number(r.Won);
    if (withPlayer) {
        out += ',';
        TextFields::AppendQuoted(out, r.Player);
    }
    return out;
}

namespace {

// The few game names of a file, each held once: a file of thousands of results then holds one
// copy of "Freecell" instead of thousands. Only the names of results that were read are kept,
// looked up by hash, so a damaged file of many distinct lines still reads in linear time.
using NameSet = QSet<QString>;

QString SharedName(QStringView name, NameSet* names) {
    if (!names) return name.toString();
    // Looked up without a copy: almost every line names a game the file has named before.
    const auto known = names->constFind(QString::fromRawData(name.data(), name.size()));
    if (known != names->cend()) return *known;
    return *names->insert(name.toString());
}

bool Within(QStringView part, QStringView whole) {
    const std::less_equal<const QChar*> le;
    return le(whole.data(), part.data()) &&
           le(part.data() + part.size(), whole.data() + whole.size());
}

std::optional<ScoreRecord> Parse(QStringView line, NameSet* names) {
    using TextFields::Field;
    TextFields::Reader f(line);
    ScoreRecord r;
    const auto text = [&f](QString& out) {
        if (!f.Next() || f.Kind() == Field::Hash) return false;
        out = f.Text().toString();
        return true;
    };
    const auto number = [&f](auto& out) {
        if (!f.Next() || f.Kind() != Field::Bare) return false;
        bool ok = false;
        if constexpr (sizeof(out) == 2)
            out = f.Text().toShort(&ok);
        else
            out = f.Text().toInt(&ok);
        return ok;
    };
    if (!text(r.Date) || !f.Next() || f.Kind() == Field::Hash) return std::nullopt;
    // The field's text is only valid until the next field is read: a name with a quote in it is
    // held in the reader's own buffer, which the next quoted field reuses, so such a name is
    // copied before the reader moves on. Any other name is a view of the line itself.
    QStringView gameName = f.Text();
    QString unquotedName;
    if (!Within(gameName, line)) {
        unquotedName = gameName.toString();
        gameName = unquotedName;
    }
    if (!text(r.GameNo)) return std::nullopt;
    r.GameNoIsText = f.Kind() == Field::Quoted;
    if (!r.GameNoIsText && !IsDigits(r.GameNo)) return std::nullopt;
    if (!number(r.Time) || !number(r.Moves) || !number(r.Score) || !number(r.Won))
        return std::nullopt;
    // An eighth field is the player's name of a line written with it; a ninth, or a bare
    // eighth, makes no result.
    if (f.Next()) {
        if (f.Kind() != Field::Quoted) return std::nullopt;
        r.Player = f.Text().toString();
        if (f.Next()) return std::nullopt;
    }
    if (f.Failed()) return std::nullopt;
    r.GameName = SharedName(gameName, names);
    return r;
}

} // namespace

std::optional<ScoreRecord> ParseLine(QStringView line) {
    return Parse(line, nullptr);
}

namespace {

// Plain ASCII digits, with a "-" first where `sign`, making a value in [low, high]; nothing
// else (no "+", no blank) so that a written line reads exactly as ParseLine reads it.
template <typename T> bool WrittenNumber(QByteArrayView text, bool sign, T& out) {
    bool negative = false;
    if (sign && !text.isEmpty() && text.front() == '-') {
        negative = true;
        text = text.sliced(1);
    }
    if (text.isEmpty() || text.size() > 10) return false;
    qint64 v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    out = T(v);
    return true;
}

// The blanks QString::trimmed takes away, as far as ASCII goes.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::optional<WrittenLine> ParseWritten(QByteArrayView line) {
    for (const char c : line)
        if (c < 0x20 || c > 0x7e) return std::nullopt;
    WrittenLine w;
    qsizetype at = 0;
    // A quoted text, then its comma.
    const auto quoted = [&](QByteArrayView& out) {
        if (at >= line.size() || line[at] != '"') return false;
        const qsizetype close = line.indexOf('"', at + 1);
        if (close < 0 || close + 1 >= line.size() || line[close + 1] != ',') return false;
        out = line.sliced(at + 1, close - at - 1);
        at = close + 2;
        return true;
    };
    // A bare field up to its comma (or the line's end for the last one).
    const auto bare = [&](bool last) {
        qsizetype end = line.indexOf(',', at);
        if (last != (end < 0)) return QByteArrayView();
        if (end < 0) end = line.size();
        const QByteArrayView field = line.sliced(at, end - at);
        at = end + 1;
        return field;
    };
    if (!quoted(w.Date) || !quoted(w.GameName)) return std::nullopt;
    if (at < line.size() && line[at] == '"') {
        if (!quoted(w.GameNo)) return std::nullopt;
        w.GameNoIsText = true;
    } else {
        w.GameNo = bare(false);
        if (w.GameNo.isEmpty() || w.GameNo.size() > 18) return std::nullopt;
        for (const char c : w.GameNo)
            if (c < '0' || c > '9') return std::nullopt;
    }
    if (!WrittenNumber(bare(false), true, w.Time) || !WrittenNumber(bare(false), true, w.Moves) ||
        !WrittenNumber(bare(false), true, w.Score) || !WrittenNumber(bare(true), true, w.Won))
        return std::nullopt;
    return w;
}

ScoreRecord ToRecord(const WrittenLine& w) {
    ScoreRecord r;
    r.Date = QString::fromLatin1(w.Date);
    r.GameName = QString::fromLatin1(w.GameName);
    r.GameNo = QString::fromLatin1(w.GameNo);
    r.GameNoIsText = w.GameNoIsText;
    r.Time = w.Time;
    r.Moves = w.Moves;
    r.Score = w.Score;
    r.Won = w.Won;
    return r;
}

std::optional<QByteArray> ReadBytes(const QString& path, QString* error) {
    FileRead read = ReadRegularFile(path, MaxFileSize);
    if (!read.Bytes && error) *error = read.Missing ? QString() : read.Error;
    return std::move(read.Bytes);
}

int ReadLines(const QByteArray& bytes, const std::function<void(const WrittenLine&)>& written,
              const std::function<void(ScoreRecord&&)>& other) {
    // Nearly every line is in the written form and needs no decoding at all. Any other line is
    // decoded on its own: a file that two versions (or two copies) added to holds UTF-8 lines
    // beside older ones in the Windows code page, and one line in the old code page must not
    // turn every accented text of the rest into Latin-1.
    const auto decode = [](QByteArrayView line) {
        return line.isValidUtf8() ? QString::fromUtf8(line) : QString::fromLatin1(line);
    };
    const QByteArrayView all(bytes);
    qsizetype start = 0;
    int skipped = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0) end = all.size();
        QByteArrayView line = all.sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        // A byte-order mark is no part of the text of a UTF-8 line.
        if (start == 0 && line.startsWith(QByteArrayView("\xEF\xBB\xBF")) && line.isValidUtf8())
            line = line.sliced(3);
        start = end + 1;
        if (std::all_of(line.begin(), line.end(), IsBlank)) continue;
        if (const auto w = ParseWritten(line)) {
            written(*w);
            continue;
        }
        const QString text = decode(line);
        if (text.trimmed().isEmpty()) continue;
        if (auto r = Parse(text, nullptr))
            other(std::move(*r));
        else
            ++skipped;
    }
    return skipped;
}

int ParseInto(const QByteArray& bytes, const QString& player, QVector<ScoreRecord>& records) {
    // The few game names of a file, each held once: a file of thousands of results then holds
    // one copy of "Freecell" instead of thousands.
    NameSet names;
    const auto add = [&](ScoreRecord&& r) {
        r.GameName = SharedName(r.GameName, &names);
        r.Player = player;
        records.append(std::move(r));
    };
    return ReadLines(
        bytes, [&](const WrittenLine& w) { add(ToRecord(w)); }, add);
}

namespace {

// The number of lines of a file's bytes at most: room for its results is made once.
qsizetype LineCount(QByteArrayView bytes) {
    // Line ends are some 60 bytes apart, and memchr takes them far faster than a count of
    // every byte does.
    qsizetype lines = 1;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end && (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))))) {
        ++lines;
        ++p;
    }
    return lines;
}

} // namespace

ReadResult ReadInto(const QString& path, const QString& player, QVector<ScoreRecord>& records) {
    ReadResult result;
    const auto bytes = ReadBytes(path, &result.Error);
    if (!bytes) return result;
    result.Exists = true;
    records.reserve(records.size() + LineCount(*bytes));
    result.Skipped = ParseInto(*bytes, player, records);
    return result;
}

namespace {

// Whether `all` (a whole score file) holds `line` (with its line end) as a line of its own.
bool HoldsLine(QByteArrayView all, QByteArrayView line) {
    for (qsizetype at = all.indexOf(line); at >= 0; at = all.indexOf(line, at + 1))
        if (at == 0 || all[at - 1] == '\n' || (at == 3 && all.startsWith("\xEF\xBB\xBF")))
            return true;
    return false;
}

// The file's lock, taken without waiting for good: an append holds it for no more than the
// moment of its write, so a lock that stays held is another program's. Under the folder's lock
// only a writer that does not take that one can hold it, for a moment; without the folder's
// lock this is the one wait. The board stays painted meanwhile.
bool LockForAppend(int fd, int waitMs) {
    bool locked = false;
    const bool decided = ScoreFileLock::PaintedWait(waitMs, [&] {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return locked = true;
        if (errno == EWOULDBLOCK || errno == EINTR) return false;
        // A file system that keeps no locks: the append goes on without one.
        locked = errno == ENOLCK || errno == EINVAL;
        return true;
    });
    if (!decided) errno = EWOULDBLOCK;
    return locked;
}

// Whether the descriptor's file is still the one at `name` (a join of two score files puts a
// new file in its place).
bool StillThere(int fd, const QByteArray& name) {
    struct stat held {
    }, there{};
    return ::fstat(fd, &held) == 0 && ::stat(name.constData(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

} // namespace

bool Append(const QString& path, const ScoreRecord& record, QString* error, bool once, int* code,
            bool withPlayer) {
    if (code) *code = 0;
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const auto systemError = [code] {
        if (code) *code = errno;
        return QString::fromLocal8Bit(std::strerror(errno));
    };
    // Held until the line is synced: a join of two players' files in another copy would
    // otherwise read the file before the line and replace it after.
    const ScoreFileLock lock(path);
    if (lock.Taken() == ScoreFileLock::State::Busy) return fail(lock.Error());
    // Opened without blocking and looked at before anything is written, as the readers do: a
    // named pipe there would hold the program at every game's end, and a device is no file.
    const QByteArray name = QFile::encodeName(path);
    // A link is not followed: a score file is the program's own, and a link in its place would
    // have the result written into whatever file it points at, while the player is told of
    // the link.
    constexpr int flags = O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    struct Closer {
        int fd = -1;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer;
    // A file made here and left empty by a failed write goes again: a refused result leaves
    // nothing behind.
    bool created = false;
    // Every append holds the file's lock from its first look to its last byte: another copy's
    // append then never comes between this one's check for its line, its write and the cut
    // back after a failed write (which would take the other line with it). The folder's lock
    // above already keeps out a join of two score files; this one holds for a file that some
    // other writer (an older copy) appends to. A file replaced while the lock was awaited is
    // opened again.
    for (int attempt = 0;; ++attempt) {
        int fd = ::open(name.constData(), flags);
        created = false;
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
            created = fd >= 0;
            if (fd < 0 && errno == EEXIST && attempt < 8) continue;
        }
        if (fd < 0 && errno == ELOOP) {
            if (code) *code = EINVAL;
            return fail(QStringLiteral("%1 is not an ordinary file but a link to another one, "
                                       "so nothing is written through it.")
                            .arg(QDir::toNativeSeparators(path)));
        }
        if (fd < 0) return fail(systemError());
        closer.fd = fd;
        struct stat st {};
        if (::fstat(fd, &st) != 0) return fail(systemError());
        if (!S_ISREG(st.st_mode)) {
            if (code) *code = EINVAL;
            return fail(QStringLiteral("%1 is not an ordinary file (a pipe or a device), so "
                                       "nothing is written to it.")
                            .arg(QDir::toNativeSeparators(path)));
        }
        if (!LockForAppend(fd, lock.Held() ? 1000 : ScoreFileLock::DefaultWait()))
            return fail(QStringLiteral("%1 is being written by another program: %2")
                            .arg(QDir::toNativeSeparators(path), systemError()));
        if (StillThere(fd, name) || attempt >= 8) break;
        ::close(std::exchange(closer.fd, -1));
    }
    const int fd = closer.fd;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(systemError());
    QByteArray line = FormatLine(record, withPlayer) + "\r\n";
    // A file that the readers refuse as too large would take the line where no one sees it
    // again: it is refused here as they refuse it, and the result waits for a later start.
    if (st.st_size > MaxFileSize - line.size() - 2)
        return fail(QStringLiteral("%1 is too large (%2 bytes; at most %3 are read for this kind "
                                   "of file), so nothing is written to it.")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(qint64(st.st_size))
                        .arg(MaxFileSize));
    // Written again after a kill: the line is known by what it says (its date to the second,
    // its game and every figure), wherever it stands; other copies may have added results
    // after it since.
    if (once && st.st_size >= line.size()) {
        QByteArray all(qsizetype(st.st_size), '\0');
        qsizetype got = 0;
        while (got < all.size()) {
            const ssize_t n = ::pread(fd, all.data() + got, size_t(all.size() - got), got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        if (got != all.size()) return fail(systemError());
        if (HoldsLine(all, line)) return true;
    }
    // A file whose last line was cut short (a crash) would glue the new result onto the broken
    // one, and both would be lost: its last byte is looked at (hence opened for reading too).
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        line.prepend("\r\n");
    // Every byte is written and synced, or the file is cut back to what it held: a full disk
    // leaves no half line, and the failure is seen here rather than lost in a buffer.
    const char* p = line.constData();
    qsizetype left = line.size();
    int err = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        left -= n;
    }
    if (left == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
    if (err == 0) return true;
    // Only what this append wrote is taken back, and only while the file is the size it left
    // it: where no lock could be had, another writer's line may have come after it, and that
    // one stays (a later append still starts on a line of its own).
    const qint64 wrote = qint64(line.size() - left);
    struct stat now {};
    if (::fstat(fd, &now) == 0 && qint64(now.st_size) == qint64(st.st_size) + wrote) {
        if (wrote > 0) (void)::ftruncate(fd, st.st_size);
        if (created && st.st_size == 0) ::unlink(name.constData());
    }
    errno = err;
    return fail(systemError());
}

} // namespace mScoreFile
