// SqliteDatabase: the local service's thin layer over SQLite. Every value reaches SQL as a
// bound parameter; statement text is always the program's own.
//
//   SqliteDatabase db("service.db");
//   auto s = db.Prepare("SELECT id FROM users WHERE email = ?1");
//   s.Bind(1, email);
//   while (s.Step()) id = s.Int64(0);
//
// Thread rules: the connection is opened in serialized mode, but a statement belongs to the
// thread that prepared it until it goes; the service guards its store with its own lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/system/Exception.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zelqo::service {

class SqliteError : public Exception {
 public:
  explicit SqliteError(const std::string& message) : Exception(CString(message)) {}
};

class SqliteDatabase;

class SqliteStatement {
 public:
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  // Hands the statement back to its database, reset, for the next Prepare of the same text.
  ~SqliteStatement();

  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindBlob(int index, const std::vector<uint8_t>& blob);
  SqliteStatement& BindNull(int index);
  // True while a row is available; false when done.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  int64_t Int64(int column) const;
  std::string Text(int column) const;
  std::vector<uint8_t> Blob(int column) const;
  bool IsNull(int column) const;

 private:
  friend class SqliteDatabase;
  SqliteStatement(SqliteDatabase& db, std::string sql, sqlite3_stmt* stmt);
  [[noreturn]] void Fail(const char* what) const;

  SqliteDatabase* Db_;
  std::string Sql_;
  sqlite3_stmt* Stmt_;
};

class SqliteDatabase {
 public:
  // Opens or creates the file (":memory:" for a database that lives with the object).
  explicit SqliteDatabase(const std::string& path);
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // A statement of this text that was prepared before and is not in use is reused: a text
  // run once per stored object of a batch is compiled once.
  SqliteStatement Prepare(std::string_view sql);
  // Runs statements of the program's own text that take no parameters (schema, BEGIN).
  void Execute(const char* sql);
  int64_t LastInsertId() const;

 private:
  friend class SqliteStatement;
  // Called by a statement that goes: kept, reset and unbound, for its text.
  void GiveBack(std::string sql, sqlite3_stmt* stmt);

  sqlite3* Db_ = nullptr;
  std::mutex IdleLock_;
  // By text; a few of each, for statements of one text in use at once (nested reads).
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> Idle_;
};

// BEGIN IMMEDIATE .. COMMIT, rolled back when left by an exception.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();
  void Commit();

 private:
  SqliteDatabase& Db_;
  bool Done_ = false;
};

}  // namespace zelqo::service
