// The small value records of the file and stream operations. The numbers are fixed: callers
// convert to and from integers, and SeekOrigin matches the platform streams' seek origins.
#pragma once

#include <cstdint>

namespace zelqo {

enum class FileMode : uint8_t { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess : uint8_t { Read = 1, Write = 2, ReadWrite = 3 };
enum class FileShare : uint8_t { None = 0, Read = 1, Write = 2, ReadWrite = 3 };
enum class SeekOrigin : uint8_t { Begin = 0, Current = 1, End = 2 };

}  // namespace zelqo
