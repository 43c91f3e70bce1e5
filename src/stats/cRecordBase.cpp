#include "stats/cRecordBase.h"

#include "bank/cDocumento.h"
#include "platform/Cp1252.h"
#include "platform/ErrorText.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sq {

namespace {

void Put(unsigned char* out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(u >> (8 * i));
    }
}

std::int32_t Get(const unsigned char* in) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) {
        u = (u << 8) | in[i];
    }
    return static_cast<std::int32_t>(u);
}

[[noreturn]] void Raise(const std::string& what) {
    throw RecordFileError(what + ": " + SystemErrorText(errno));
}

} // namespace

cRecordBase::~cRecordBase() {
    CloseRecordBase();
}

bool cRecordBase::CreateNew(const std::filesystem::path& newFileName) {
    return Open(newFileName, O_CREAT | O_EXCL);
}

bool cRecordBase::OpenExisting(const std::filesystem::path& existingFileName) {
    std::error_code ec;
    if (!std::filesystem::exists(existingFileName, ec)) {
        return false;
    }
    return Open(existingFileName, O_CREAT);
}

bool cRecordBase::OpenOrCreate(const std::filesystem::path& fileName, std::int32_t records) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (CreateNew(fileName)) {
            // Sized, not written: a record another program wrote meanwhile stays as it is.
            struct stat info {};
            const off_t size = static_cast<off_t>(std::max(records, 0)) * kRecordLength;
            if (::fstat(handle_, &info) == 0 && info.st_size < size) {
                [[maybe_unused]] const int ignored = ::ftruncate(handle_, size);
            }
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
        if (Open(fileName, 0)) {
            return true; // created by another program an instant ago
        }
        if (errno != ENOENT) {
            return false;
        }
    }
    return false;
}

bool cRecordBase::Open(const std::filesystem::path& fileName, int createFlags) {
    bool readOnly = false;
    int fd = ::open(fileName.c_str(), O_RDWR | O_CLOEXEC | createFlags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM) &&
        !(createFlags & O_EXCL)) {
        // Readable but not writable: the counts still show, the writes are refused.
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0) {
        const int saved = errno;
        if (!(createFlags & O_EXCL) || saved != EEXIST) {
            CloseRecordBase();
        }
        errno = saved; // an exclusive create that found a file leaves the object as it was
        return false;
    }
    CloseRecordBase();
    return Adopt(fd, fileName, readOnly);
}

bool cRecordBase::Adopt(int fd, const std::filesystem::path& fileName, bool readOnly) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    handle_ = fd;
    readOnly_ = readOnly;
    fileName_ = fileName;
    return true;
}

void cRecordBase::FollowName() const {
    struct stat named {};
    struct stat open {};
    if (::stat(fileName_.c_str(), &named) == 0 && ::fstat(handle_, &open) == 0 &&
        named.st_dev == open.st_dev && named.st_ino == open.st_ino) {
        return;
    }
    bool readOnly = false;
    int fd = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0) {
        Raise("il file delle statistiche " + Utf8ToCp1252(fileName_.filename().string()) +
              " \xE8 sparito e non si pu\xF2 ricreare");
    }
    ::close(handle_);
    handle_ = fd;
    readOnly_ = readOnly;
}

void cRecordBase::CloseRecordBase() {
    if (handle_ < 0) {
        return;
    }
    ::close(handle_);
    handle_ = -1;
    readOnly_ = false;
    fileName_.clear();
}

long long cRecordBase::Offset(std::int32_t nPosition) const {
    if (handle_ < 0) {
        errno = EBADF;
        Raise("file delle statistiche non aperto");
    }
    if (nPosition < 1) {
        errno = EINVAL;
        Raise("posizione " + std::to_string(nPosition) + " non valida nel file delle statistiche");
    }
    FollowName();
    return static_cast<long long>(nPosition - 1) * kRecordLength;
}

std::size_t cRecordBase::ReadAt(long long offset, unsigned char* data, std::size_t size) const {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(handle_, data + got, size - got, offset + static_cast<long long>(got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Raise("impossibile leggere il file delle statistiche");
        }
        if (n == 0) {
            break; // beyond the end: the rest reads as zeros
        }
        got += static_cast<std::size_t>(n);
    }
    return got;
}

namespace {

cRecordSpec Unpack(const unsigned char* bytes) {
    cRecordSpec r;
    r.nVisualizzate = Get(bytes);
    r.nTralasciate = Get(bytes + 4);
    r.nEsatte = Get(bytes + 8);
    r.nSbagliate = Get(bytes + 12);
    r.bnUltimoEsito = Get(bytes + 16);
    return r;
}

} // namespace

cRecordSpec cRecordBase::ReadRecord(std::int32_t nPosition) const {
    unsigned char bytes[kRecordLength] = {};
    ReadAt(Offset(nPosition), bytes, sizeof bytes);
    return Unpack(bytes);
}

std::vector<cRecordSpec> cRecordBase::ReadRecords(std::int32_t nFirst, std::int32_t nLast) const {
    if (nLast < nFirst) {
        return {};
    }
    const long long offset = Offset(nFirst);
    Offset(nLast);
    const auto count = static_cast<std::size_t>(nLast - nFirst) + 1;
    std::vector<unsigned char> bytes(count * kRecordLength);
    const std::size_t got = ReadAt(offset, bytes.data(), bytes.size());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), 0);
    std::vector<cRecordSpec> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        records[i] = Unpack(bytes.data() + i * kRecordLength);
    }
    return records;
}

void cRecordBase::WriteAt(long long offset, const unsigned char* data, std::size_t size) {
    if (readOnly_) {
        throw RecordFileError("il file " + Utf8ToCp1252(fileName_.filename().string()) +
                              " \xE8 di sola lettura: le risposte di questo test non vi "
                              "saranno salvate");
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pwrite(handle_, data + done, size - done, offset + static_cast<long long>(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Raise("impossibile scrivere il file delle statistiche");
        }
        done += static_cast<std::size_t>(n);
    }
}

void cRecordBase::WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord) {
    unsigned char bytes[kRecordLength];
    Put(bytes, oRecord.nVisualizzate);
    Put(bytes + 4, oRecord.nTralasciate);
    Put(bytes + 8, oRecord.nEsatte);
    Put(bytes + 12, oRecord.nSbagliate);
    Put(bytes + 16, oRecord.bnUltimoEsito);
    WriteAt(Offset(nPosition), bytes, sizeof bytes);
}

void cRecordBase::ClearRecord(std::int32_t nPosition) {
    WriteRecord(nPosition, cRecordSpec{});
}

void cRecordBase::ClearRecords(std::int32_t nFirst, std::int32_t nLast) {
    if (nLast < nFirst) {
        return;
    }
    const long long offset = Offset(nFirst);
    Offset(nLast);
    const std::vector<unsigned char> zeros(
        static_cast<std::size_t>(nLast - nFirst + 1) * kRecordLength, 0);
    WriteAt(offset, zeros.data(), zeros.size());
}

std::vector<cRecordSpec> ReadRecordsOrZeros(const cRecordBase& base,
                                            const std::vector<std::int32_t>& positions) {
    std::vector<cRecordSpec> records(positions.size());
    if (!base.Initialized()) {
        return records;
    }
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = 0;
    for (const std::int32_t p : positions) {
        if (p >= 1) {
            low = std::min(low, p);
            high = std::max(high, p);
        }
    }
    if (high == 0) {
        return records; // no position names a record
    }
    // A bank's codes are dense; positions scattered over far more records than they name are
    // read one by one rather than through a span mostly of other records.
    const auto width = static_cast<std::size_t>(high - low) + 1;
    if (width <= 2 * positions.size() + 4096) {
        try {
            const std::vector<cRecordSpec> span = base.ReadRecords(low, high);
            for (std::size_t i = 0; i < positions.size(); ++i) {
                if (positions[i] >= 1) {
                    records[i] = span[static_cast<std::size_t>(positions[i] - low)];
                }
            }
            return records;
        } catch (const RecordFileError&) {
            // Read one by one below, so that only the records that fail read as zeros.
        }
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        try {
            records[i] = base.ReadRecord(positions[i]);
        } catch (const RecordFileError&) {
        }
    }
    return records;
}

} // namespace sq

namespace sq {

// A member of the bank, kept beside the file format it writes.
void cDocumento::InitializeRecordBase(const std::filesystem::path& nomeFile) const {
    cFileSystem().DeleteFile(nomeFile);
    cRecordBase records;
    if (!records.CreateNew(nomeFile)) {
        return;
    }
    try {
        records.ClearRecords(1, quesiti_->Count());
    } catch (const RecordFileError&) {
        // A short file: its missing records read as zeros all the same.
    }
}

} // namespace sq
