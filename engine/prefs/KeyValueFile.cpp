/*
 * Stores typed values by key in one SQLite table and answers reads from memory. Opening checks the
 * file and loads its rows into saved_; later changes gather in pending_, where an entry without a
 * value marks a removal, and cleared_ hides everything saved. Commit writes these changes in one
 * transaction and only then folds them into saved_. The mutex guards this state across reads,
 * changes and commits. While opening, unreadable content is kept apart from other errors, because
 * only the former makes the constructor move the file aside and start afresh.
 */
#include "engine/prefs/KeyValueFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/console/Debug.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

/// The file is there but is not a readable store.
struct Unreadable {
    // Ends up in the log or in an IOError; the constructors catch this type, so callers never meet
    // it.
    std::string reason;
};

// Extended result codes keep the primary code in their low byte: 267 & 0xFF is 11, which is
// SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The connection's message describes its latest failure, so fetch it before closing or running
// anything else on that connection. Without a connection only the general text for the code is
// available.
std::string ErrorText(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Owns one prepared statement and finalizes it at the end of its scope. Preparing does not throw,
// so check PrepareResult before the statement is used. Copying is barred because two owners would
// finalize the same statement.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) { rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const noexcept { return rc_; }
    sqlite3_stmt* Get() const noexcept { return stmt_; }

    void BindText(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // The bind call follows the alternative held in the variant, not the type number, which Commit
    // binds separately.
    void BindValue(int index, const StoredValue& value) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int64_t>) sqlite3_bind_int64(stmt_, index, v);
                else if constexpr (std::is_same_v<V, double>) sqlite3_bind_double(stmt_, index, v);
                else if constexpr (std::is_same_v<V, std::string>) BindText(index, v);
                else if (v.empty()) sqlite3_bind_zeroblob(stmt_, index, 0);  // a null pointer would bind NULL
                else sqlite3_bind_blob(stmt_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            },
            value.data);
    }
    /// Runs a statement that returns no rows and readies it for the next binding.
    int Run() {
        // The step's result is kept while the statement is reset, and clearing the bindings keeps
        // one row's values out of the next. Success comes back as SQLITE_OK, so callers can
        // compare every step with one code.
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The payload takes its form from the storage class of the cell, not from the type column; whether
// the two agree is left to the reader of the value.
std::optional<StoredValue> ReadValue(sqlite3_stmt* row, int typeColumn, int valueColumn) {
    StoredValue value;
    value.type = sqlite3_column_int(row, typeColumn);
    switch (sqlite3_column_type(row, valueColumn)) {
    case SQLITE_INTEGER: value.data = static_cast<int64_t>(sqlite3_column_int64(row, valueColumn)); break;
    case SQLITE_FLOAT: value.data = sqlite3_column_double(row, valueColumn); break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
        // The byte count keeps zero bytes inside the text. It is asked for after the text, since
        // fetching the text may convert the cell and change its length.
        value.data = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, valueColumn)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(row, valueColumn));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(row, valueColumn));
        // SQLite returns a null pointer for a blob of length zero, which is read back as an empty
        // vector.
        value.data = bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
        break;
    }
    case SQLITE_NULL: value.data = std::numeric_limits<double>::quiet_NaN(); break;  // SQLite keeps a NaN as NULL
    default: return std::nullopt;
    }
    return value;
}

// The first free "<file>.corrupt-<n>".
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) return candidate;
    }
}

// Moves the file and its journals aside, so a stale journal never rolls into the fresh store.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsidePath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    // Going on after a failed move would only open the same unreadable file again.
    if (error) throw IOError("Cannot move the unreadable store '" + file.string() + "' aside: " + error.message());
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = file, to = aside;
        // The += appends to the name without a separator, so "prefs.db" becomes
        // "prefs.db-journal", the name SQLite uses.
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
    }
    return aside;
}

// The name is joined into SQL text, because a bound parameter cannot stand for a table. "prefs_2"
// passes, while "2prefs" and "a-b" throw.
void CheckTableName(const std::string& table) {
    const bool plain = !table.empty() && std::all_of(table.begin(), table.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
    if (!plain || std::isdigit(static_cast<unsigned char>(table.front())))
        throw ArgumentError("The table name must be a plain identifier.", "table");
}

} // namespace

KeyValueFile::KeyValueFile(std::string table) : table_(std::move(table)) {
    CheckTableName(table_);
    try {
        Open();
    } catch (const Unreadable& unreadable) {
        // A constructor that throws runs no destructor, so the connection has to be closed here.
        Close();
        throw IOError("Cannot create a store in memory: " + unreadable.reason);
    }
}

KeyValueFile::KeyValueFile(std::filesystem::path file, std::string table)
    : file_(std::move(file)), table_(std::move(table)) {
    CheckTableName(table_);
    if (file_.empty()) throw ArgumentError("The store needs a file.", "file");
    // A bare file name has no parent, and there is no folder to create.
    if (file_.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file_.parent_path(), error);
        if (error) throw IOError("Cannot create the folder of '" + file_.string() + "': " + error.message());
    }
    // Unreadable content gets one second chance with a fresh file. Other errors, such as a locked
    // store, pass straight through and leave the file where it is.
    try {
        OpenFile();
    } catch (const Unreadable& unreadable) {
        // OpenFile has closed the connection by now, which matters on systems that refuse to
        // rename an open file.
        const std::filesystem::path aside = MoveAside(file_);
        Debug::LogError("The store '" + file_.string() + "' could not be read (" + unreadable.reason +
                        "); it was moved to '" + aside.string() + "' and an empty store was started.");
        try {
            OpenFile();
        } catch (const Unreadable& again) {
            throw IOError("Cannot create the store '" + file_.string() + "': " + again.reason);
        }
    }
}

// Opens the file; a store this call created and could not finish is removed again, so a
// failed start (a full disk, say) never leaves an empty file that later reads as a store.
void KeyValueFile::OpenFile() {
    std::error_code error;
    // This has to be asked before Open, which creates the file. If the check itself fails, the
    // file counts as already there and is not deleted.
    const bool created = !std::filesystem::exists(file_, error) && !error;
    try {
        Open();
    } catch (...) {
        // Open may have closed the connection already; the handle is then null, which SQLite
        // accepts as nothing to close.
        Close();
        if (created) {
            for (const char* suffix : {"", "-journal"}) {
                std::filesystem::path leftover = file_;
                leftover += suffix;
                std::filesystem::remove(leftover, error);
            }
        }
        throw;
    }
}

// Makes a last attempt to save. A destructor must not throw, so a failure can only be logged.
KeyValueFile::~KeyValueFile() {
    std::string message;
    if (Commit(&message) != CommitResult::Committed)
        Debug::LogError("Pending writes to the store '" + file_.string() + "' were lost: " + message);
    Close();
}

void KeyValueFile::Close() noexcept {
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Runs in a fixed order: open, settings, integrity check, table, schema, rows. Unreadable leaves
// the connection open for the caller to close, whereas an IOError from fail closes it first.
void KeyValueFile::Open() {
    const std::string name = file_.empty() ? std::string(":memory:") : file_.string();
    // SQLite takes an empty file for an empty store; ours always hold their table.
    std::error_code error;
    if (!file_.empty() && std::filesystem::is_regular_file(file_, error) &&
        std::filesystem::file_size(file_, error) == 0 && !error)
        throw Unreadable{"the file is empty"};
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Always throws, so the code after a call to it runs only on success. The reason is copied out
    // before Close ends the connection it comes from.
    auto fail = [&](int code) {
        std::string reason = ErrorText(db_, code);
        if (IsCorruption(code)) throw Unreadable{reason};
        Close();
        throw IOError("Cannot open the store '" + name + "': " + reason);
    };
    if (rc != SQLITE_OK) fail(rc);
    // From here on codes may carry extra detail in their higher bits, which is why they are masked
    // before being compared with a primary code.
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before reporting the store as busy.
    sqlite3_busy_timeout(db_, 2000);
    // A rollback journal with full syncs: a killed process leaves each row old or new.
    if ((rc = Exec(db_, "PRAGMA journal_mode=DELETE")) != SQLITE_OK) fail(rc);
    if ((rc = Exec(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) fail(rc);
    {
        // A sound database answers with the single row "ok"; otherwise the first row describes a
        // problem and becomes the reason. The block finalizes the statement before the table is
        // created.
        Statement check(db_, "PRAGMA integrity_check");
        if (check.PrepareResult() != SQLITE_OK) fail(check.PrepareResult());
        rc = sqlite3_step(check.Get());
        if (rc != SQLITE_ROW) fail(rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") throw Unreadable{verdict ? verdict : "integrity check failed"};
    }
    // The value column has no declared type, so SQLite keeps integers, doubles, text and blobs as
    // they were bound.
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + table_ + "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
    if ((rc = Exec(db_, create.c_str())) != SQLITE_OK) fail(rc);
    // CREATE TABLE IF NOT EXISTS leaves an existing table alone whatever its columns, so its shape
    // is checked afterwards.
    CheckSchema();
    Load();
}

// A table of another shape (a key without its primary key appends a row per save) is unreadable.
void KeyValueFile::CheckSchema() {
    Statement columns(db_, "PRAGMA table_info(" + table_ + ")");
    if (columns.PrepareResult() != SQLITE_OK) throw Unreadable{ErrorText(db_, columns.PrepareResult())};
    std::string shape;
    int rc;
    while ((rc = sqlite3_step(columns.Get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 1));
        // Column 1 is the name and column 5 the place in the primary key, 0 meaning none. A table
        // made by Open yields "key:1 type:0 value:0 ", so names, order and key must match, while
        // declared types are not compared.
        shape += std::string(name ? name : "") + ":" + std::to_string(sqlite3_column_int(columns.Get(), 5)) + " ";
    }
    if (rc != SQLITE_DONE) throw Unreadable{ErrorText(db_, rc)};
    if (shape != "key:1 type:0 value:0 ")
        throw Unreadable{"the table '" + table_ + "' has columns " + (shape.empty() ? "none" : shape) +
                         "instead of key (the primary key), type and value"};
}

void KeyValueFile::Load() {
    Statement select(db_, "SELECT key, type, value FROM " + table_);
    int rc = select.PrepareResult();
    // A table of another shape is as unreadable as a damaged page.
    if (rc != SQLITE_OK) throw Unreadable{ErrorText(db_, rc)};
    while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Get(), 0));
        std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select.Get(), 0)));
        if (auto value = ReadValue(select.Get(), 1, 2)) saved_.insert_or_assign(std::move(keyText), std::move(*value));
    }
    // The loop also ends on errors. Only damage counts as unreadable; a passing read error must
    // not get a good file moved aside.
    if (rc != SQLITE_DONE) {
        if (IsCorruption(rc)) throw Unreadable{ErrorText(db_, rc)};
        std::string reason = ErrorText(db_, rc);
        Close();
        throw IOError("Cannot read the store '" + file_.string() + "': " + reason);
    }
}

// Pending changes win, even a removal, which returns nothing although saved_ may still hold the
// key. After Clear, saved_ is no longer consulted.
std::optional<StoredValue> KeyValueFile::Find(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (auto pending = pending_.find(key); pending != pending_.end()) return pending->second;
    if (cleared_) return std::nullopt;
    if (auto saved = saved_.find(key); saved != saved_.end()) return saved->second;
    return std::nullopt;
}

void KeyValueFile::Set(std::string_view key, StoredValue value) {
    std::lock_guard lock(mutex_);
    // The last change to a key replaces earlier ones, so three calls for one key commit a single
    // row.
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueFile::Remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    // The removal has to be recorded: merely erasing the pending entry would let the saved value
    // show through again.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Drops earlier pending changes, but values set afterwards gather as usual and survive the commit.
void KeyValueFile::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
    cleared_ = true;
}

// Lays the pending changes over a copy of the saved rows: saved a=1 and b=2, with b removed and
// c=3 pending, gives a=1 and c=3.
std::map<std::string, StoredValue, std::less<>> KeyValueFile::All() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, StoredValue, std::less<>> all;
    if (!cleared_) all = saved_;
    for (const auto& [key, value] : pending_) {
        if (value) all.insert_or_assign(key, *value);
        else all.erase(key);
    }
    return all;
}

void KeyValueFile::InjectStoreFull() {
    std::lock_guard lock(mutex_);
    injectFull_ = true;
}

// Holds the lock throughout, so other callers wait for the disk. With nothing to write it reports
// success without opening a transaction.
CommitResult KeyValueFile::Commit(std::string* failureMessage) {
    std::lock_guard lock(mutex_);
    if (!db_ || (pending_.empty() && !cleared_)) return CommitResult::Committed;

    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through the rows. Each later step runs only while rc is still SQLITE_OK.
    int rc = Exec(db_, "BEGIN IMMEDIATE");
    // The table is emptied before the pending rows go in; the other way round, values set after
    // Clear would be deleted too.
    if (rc == SQLITE_OK && cleared_) rc = Exec(db_, ("DELETE FROM " + table_).c_str());
    if (rc == SQLITE_OK) {
        // Both statements live only in this block and so are finalized before the commit or
        // rollback.
        Statement upsert(db_, "INSERT OR REPLACE INTO " + table_ + "(key, type, value) VALUES(?1, ?2, ?3)");
        Statement remove(db_, "DELETE FROM " + table_ + " WHERE key = ?1");
        rc = upsert.PrepareResult() != SQLITE_OK ? upsert.PrepareResult() : remove.PrepareResult();
        for (auto entry = pending_.begin(); rc == SQLITE_OK && entry != pending_.end(); ++entry) {
            if (entry->second) {
                upsert.BindText(1, entry->first);
                sqlite3_bind_int(upsert.Get(), 2, entry->second->type);
                upsert.BindValue(3, *entry->second);
                rc = upsert.Run();
            } else {
                remove.BindText(1, entry->first);
                rc = remove.Run();
            }
        }
    }
    // Fails after the rows are written, so the rollback has real work to undo. It works once, and
    // a commit with nothing to write leaves it armed.
    if (rc == SQLITE_OK && injectFull_) {
        injectFull_ = false;
        rc = SQLITE_FULL;
    }
    if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        // An injected failure did not come from SQLite, so the connection's own message would not
        // fit; the general text for the code is used.
        std::string message = rc == SQLITE_FULL ? std::string(sqlite3_errstr(rc)) : ErrorText(db_, rc);
        // SQLite rolls back by itself on some errors; autocommit is off only while a transaction
        // is still open. The message was copied first because ROLLBACK would replace it.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        if (failureMessage) *failureMessage = std::move(message);
        // Returns with pending_ and cleared_ untouched, so memory still shows the changes and a
        // later commit can repeat them.
        return (rc & 0xFF) == SQLITE_FULL ? CommitResult::StoreFull : CommitResult::Failed;
    }

    // Reached only after COMMIT succeeded, so saved_ again mirrors the table. It follows the order
    // used on disk, clearing first and then applying the changes; values can be moved because
    // pending_ is emptied next.
    if (cleared_) saved_.clear();
    for (auto& [key, value] : pending_) {
        if (value) saved_.insert_or_assign(key, std::move(*value));
        else saved_.erase(key);
    }
    pending_.clear();
    cleared_ = false;
    return CommitResult::Committed;
}

} // namespace engine
