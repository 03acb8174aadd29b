// Forward declarations of the framework's main types, so headers include less.
#pragma once

namespace zelqo {

struct GUID;
class IInterface;
template <class T>
class Ref;

class TObject;
class IBaseInterface;
class TBaseInterfacedObject;

class CString;
class CObject;
class Type;

}  // namespace zelqo
