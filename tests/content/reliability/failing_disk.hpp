/*
 * Puts a wrapper in front of SQLite's default file layer and hands calls on to it, refusing only
 * writes to watched files while `full` is set. Opening a file places a small File record ahead of
 * the real layer's own file object and gives SQLite a method table whose entries step from the
 * record to that object. Databases must be opened after the FailingDisk is made, to go through it,
 * and closed before it is destroyed, because their files point into it.
 */
#pragma once
// A disk that fills up on demand: an SQLite file layer over the usual one that,
// while `full` is set, answers every write to a file whose name holds `match`
// with SQLITE_FULL, as a full partition would. It is the default layer while
// a FailingDisk lives, so the game's own store code meets it unchanged.
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace test {

class FailingDisk {
public:
    explicit FailingDisk(std::string match) : match_(std::move(match)) {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps every entry not replaced below on the usual layer's own functions, so of
        // the layer's calls only opening is intercepted.
        vfs_ = *real_;
        vfs_.zName = "cf-failing-disk";
        // SQLite allocates this many bytes per file, which must hold both parts: a File of 24
        // bytes before a real file of 120 would need 144.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FailingDisk::open;
        // The 1 makes this the default layer, used by connections that name no other.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_ and open files keep that of methods_, so the object must
    // stay where it was built.
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    std::atomic<bool> full{false};
    // Lets a test tell that a write really was refused, and not merely that none was tried.
    std::atomic<int> refusedWrites{0};

private:
    struct File {
        // Has to stay the first member: SQLite only knows the sqlite3_file pointer, and self()
        // casts it back to the whole record.
        sqlite3_file base;
        FailingDisk* disk;
        bool watched;
        // The real layer's file begins directly behind this record, in the extra bytes asked for
        // through szOsFile.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
        File* f = self(file);
        f->disk = disk;
        // Decided once per open. SQLite passes a null name for some temporary files, and those are
        // not watched. The match is a substring, so "save.db" also covers "save.db-journal" and
        // "save.db-wal".
        f->watched = name && std::strstr(name, disk->match_.c_str()) != nullptr;
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // real open has succeeded.
        f->base.pMethods = nullptr;
        const int rc = disk->real_->xOpen(disk->real_, name, f->real(), flags, outFlags);
        if (rc == SQLITE_OK && f->real()->pMethods) {
            disk->methods_ = *f->real()->pMethods;  // the same table for every file of the usual layer
            disk->methods_.xClose = &FailingDisk::close;
            // The real functions expect their own file object, so each forwarder swaps the record
            // for real(). The lambdas capture nothing, which lets them convert to the plain C
            // pointers of the table.
            disk->methods_.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) {
                return self(p)->real()->pMethods->xRead(self(p)->real(), b, n, o);
            };
            disk->methods_.xWrite = &FailingDisk::write;
            disk->methods_.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) {
                return self(p)->real()->pMethods->xTruncate(self(p)->real(), size);
            };
            disk->methods_.xSync = [](sqlite3_file* p, int fl) { return self(p)->real()->pMethods->xSync(self(p)->real(), fl); };
            disk->methods_.xFileSize = [](sqlite3_file* p, sqlite3_int64* s) {
                return self(p)->real()->pMethods->xFileSize(self(p)->real(), s);
            };
            disk->methods_.xLock = [](sqlite3_file* p, int l) { return self(p)->real()->pMethods->xLock(self(p)->real(), l); };
            disk->methods_.xUnlock = [](sqlite3_file* p, int l) {
                return self(p)->real()->pMethods->xUnlock(self(p)->real(), l);
            };
            disk->methods_.xCheckReservedLock = [](sqlite3_file* p, int* r) {
                return self(p)->real()->pMethods->xCheckReservedLock(self(p)->real(), r);
            };
            disk->methods_.xFileControl = [](sqlite3_file* p, int op, void* a) {
                return self(p)->real()->pMethods->xFileControl(self(p)->real(), op, a);
            };
            disk->methods_.xSectorSize = [](sqlite3_file* p) {
                return self(p)->real()->pMethods->xSectorSize(self(p)->real());
            };
            disk->methods_.xDeviceCharacteristics = [](sqlite3_file* p) {
                return self(p)->real()->pMethods->xDeviceCharacteristics(self(p)->real());
            };
            disk->methods_.xShmMap = [](sqlite3_file* p, int pg, int sz, int ext, void volatile** out) {
                return self(p)->real()->pMethods->xShmMap(self(p)->real(), pg, sz, ext, out);
            };
            disk->methods_.xShmLock = [](sqlite3_file* p, int off, int n, int fl) {
                return self(p)->real()->pMethods->xShmLock(self(p)->real(), off, n, fl);
            };
            disk->methods_.xShmBarrier = [](sqlite3_file* p) { self(p)->real()->pMethods->xShmBarrier(self(p)->real()); };
            disk->methods_.xShmUnmap = [](sqlite3_file* p, int del) {
                return self(p)->real()->pMethods->xShmUnmap(self(p)->real(), del);
            };
            // Memory-mapped reads would pass by the wrapper: none.
            disk->methods_.iVersion = std::min(disk->methods_.iVersion, 2);
            // These two belong to version 3 of the table, which the cap at 2 already hides from
            // SQLite.
            disk->methods_.xFetch = nullptr;
            disk->methods_.xUnfetch = nullptr;
            f->base.pMethods = &disk->methods_;
        }
        return rc;
    }

    static int close(sqlite3_file* p) { return self(p)->real()->pMethods->xClose(self(p)->real()); }

    static int write(sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
        File* f = self(p);
        // `full` is read at every write, so switching it also affects files that are already open.
        // A refused write stores none of its bytes.
        if (f->watched && f->disk->full) {
            ++f->disk->refusedWrites;
            return SQLITE_FULL;
        }
        return f->real()->pMethods->xWrite(f->real(), b, n, o);
    }

    std::string match_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

}  // namespace test
