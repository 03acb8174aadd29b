// SqliteDatabase: the local service's thin layer over SQLite. Every value reaches SQL as a
// bound parameter; statement text is always the program's own.
//
//   SqliteDatabase db("service.db");
//   auto s = db.Prepare("SELECT id FROM users WHERE email = ?1");
//   s.Bind(1, email);
//   while (s.Step()) id = s.Int64(0);
//
// Thread rules: the connection is opened in serialized mode, but a statement belongs to the
// thread that prepared it; the service guards its store with its own lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/system/Exception.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zelqo::service {

class SqliteError : public Exception {
 public:
  explicit SqliteError(const std::string& message) : Exception(CString(message)) {}
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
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
  sqlite3* Db_;
  sqlite3_stmt* Stmt_ = nullptr;
};

class SqliteDatabase {
 public:
  // Opens or creates the file (":memory:" for a database that lives with the object).
  explicit SqliteDatabase(const std::string& path);
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  SqliteStatement Prepare(std::string_view sql);
  // Runs statements of the program's own text that take no parameters (schema, BEGIN).
  void Execute(const char* sql);
  int64_t LastInsertId() const;

 private:
  sqlite3* Db_ = nullptr;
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
