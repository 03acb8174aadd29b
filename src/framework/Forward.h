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
class StringManager;
class IStringManager;
class CObject;
class Type;
struct TypeInfo;
class Exception;
class CException;
class IAutoObject;
class AutoObject;
class EventArgs;
class IDisposable;
class IComparable;
class IObjectArrayManager;
class IFormatProvider;
class ICustomFormatter;
class IFormattable;
class IComparer;
class IEqualityComparer;
class CChar;
class CInteger;
class CUInt32;
class CBoolean;
class CInt64;
class CDouble;
class CEnum;
class IntPtr;
class IDelegate;
class Delegate;
class StringBuilder;
class CStringBuilder;
class StringComparer;
class OrdinalComparer;
class Variant;
class CTimeSpan;
class CDateTime;
class DayOfWeek;
class DateKind;
class TimeZone;
class SystemClock;
class Calendar;
class CGregorianCalendar;
class CompareInfo;
class CCompareInfo;
class CultureInfo;
class CCultureInfo;
class CultureTableRecord;
class NumberFormatInfo;
class CNumberFormatInfo;
class DateTimeFormatInfo;
class CDateTimeFormatInfo;

class IEnumerator;
class IEnumerable;
class ICollection;
class IList;
class ArrayList;
class IDictionary;
class IDictionaryEnumerator;
class DictionaryEntry;
class Hashtable;
class SortedList;
class ICloneable;
class Comparer;
class CArray;
class CArrayList;
class CHashtable;
class CSortedList;
template <class T>
class IObjectCast;
template <class T>
class CObjectCast;
template <class T>
class IEnumerableOf;
template <class T>
class IEnumeratorOf;
template <class T>
class ICollectionOf;
template <class T>
class IListOf;
template <class T>
class List;
template <class K, class V>
class KeyValuePair;
template <class K, class V>
class Dictionary;
class CNonGenericListBase;
class CNonGenericictionaryBase;
class DictionaryEnumeratorBase;
template <class T>
class CList;
template <class K, class V>
class CDictionary;

class PropertyInfo_;
class PropertyInfo;
struct PropInfo;
struct PropertyTable;
class Assembly;
class EnumInformation;
class CEnumInformation;

class ISerializable;
class SerializationInfo;
class StreamingContext;
class Serializer;
class SerializationException;
class CTypeSerializer;
class IEditableObject;
class TEditableObjectSupport;
class TSerializableObject;
class TObservableObject;
class INotifyPropertyChanged;
class INotifyCollectionChanged;
class PropertyChangedEventArgs;
class ListChangedEventArgs;
class NotifyCollectionChangedEventArgs;
class ObservableCollection;
class ObservableCollectionEx;
class IRemoteQueryControllerSupport;
class TRemoteQueryControllerSupport;

class Stream;
class FileStream;
class CStream;
class CFileStream;
class TStream;
class BinaryReader;
class CBinaryReader;
class IStreamReader;
class CStreamReader;
class Encoding;
class Decoder;
class CEncoding;
class UnicodeEncoding;
class UTF8Encoding;
class IResourceReader;
class ResourceReader;
class ResourceSet;
class CResourceSet;
class RuntimeResourceSet;
class ResourceManager;
class ZelqoResources;
class CBitmap;
class Scale;
class DayOccurance;

}  // namespace zelqo
