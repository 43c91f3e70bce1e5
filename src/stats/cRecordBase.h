// The statistics file: one 20-byte record per question, numbered from 1 by question code,
// five little-endian 32-bit fields, no header. Records are read and written in place and
// nothing is cached, so two objects open on one file each see every write of the other; no
// lock is taken. A record beyond the end reads as zeros and is created when written. Every
// write reaches the file before the call returns, so an answer survives the program being
// killed right after it.
#pragma once

#include "platform/Error.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace sq {

// One more on a counter of the file, which stays at the largest 32-bit value once there.
inline void AddOneSaturating(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) {
        ++counter;
    }
}

// The statistics of one question, as one record of the file.
struct cRecordSpec {
    static constexpr std::int32_t kMarcataErrata = 2; // the wrong-answer mark
    static constexpr std::int32_t kMarcaTolta = 1;    // the mark, removed

    std::int32_t nVisualizzate = 0; // times shown
    std::int32_t nTralasciate = 0;  // never changed by the program: read and written back
    std::int32_t nEsatte = 0;       // right answers
    std::int32_t nSbagliate = 0;    // wrong answers
    std::int32_t bnUltimoEsito = 0; // 0 never marked, 2 marked wrong, 1 mark removed

    bool operator==(const cRecordSpec&) const = default;
};

// Reads and writes on a closed object, or refused by the system, raise this to the caller.
class RecordFileError : public Error {
public:
    using Error::Error;
};

class cRecordBase {
public:
    static constexpr int kRecordLength = 20;

    cRecordBase() = default;
    ~cRecordBase();
    cRecordBase(const cRecordBase&) = delete;
    cRecordBase& operator=(const cRecordBase&) = delete;

    // False, and nothing touched, when the file exists already; the create is exclusive, so
    // of two programs creating the same file at once only one succeeds.
    bool CreateNew(const std::filesystem::path& newFileName);
    // False when the file does not exist or cannot be opened. A file we may read but not write
    // is opened for reading: its records read, and every write raises RecordFileError.
    bool OpenExisting(const std::filesystem::path& existingFileName);
    // Creates the file with `records` zero records when there is none, or opens the one there
    // is (also when another program created it an instant earlier): nothing is ever deleted.
    bool OpenOrCreate(const std::filesystem::path& fileName, std::int32_t records);
    void CloseRecordBase();

    cRecordSpec ReadRecord(std::int32_t nPosition) const;
    // Records nFirst to nLast, in one read; those beyond the end read as zeros.
    std::vector<cRecordSpec> ReadRecords(std::int32_t nFirst, std::int32_t nLast) const;
    void WriteRecord(std::int32_t nPosition, const cRecordSpec& oRecord);
    void ClearRecord(std::int32_t nPosition);
    // Records nFirst to nLast as zeros, in one write.
    void ClearRecords(std::int32_t nFirst, std::int32_t nLast);

    const std::filesystem::path& FileName() const { return fileName_; }
    bool Initialized() const { return handle_ >= 0; }
    bool ReadOnly() const { return readOnly_; }

private:
    bool Open(const std::filesystem::path& fileName, int createFlags);
    bool Adopt(int fd, const std::filesystem::path& fileName, bool readOnly);
    // Before every read and write: when the name no longer leads to the open file (deleted or
    // replaced meanwhile), the file under the name is opened, or created, in its place, so
    // that the next answers are not written into a file nobody can see.
    void FollowName() const;
    long long Offset(std::int32_t nPosition) const;
    // Up to `size` bytes at `offset`; fewer only at the end of the file.
    std::size_t ReadAt(long long offset, unsigned char* data, std::size_t size) const;
    void WriteAt(long long offset, const unsigned char* data, std::size_t size);

    std::filesystem::path fileName_;
    mutable int handle_ = -1;
    mutable bool readOnly_ = false;
};

// The records at `positions`, in their order, read together: one read for the span of the
// positions when they lie close, one read each otherwise. A record that cannot be read, and
// every record of a closed file, reads as zeros.
std::vector<cRecordSpec> ReadRecordsOrZeros(const cRecordBase& base,
                                            const std::vector<std::int32_t>& positions);

} // namespace sq
