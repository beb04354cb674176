#pragma once

#include <QString>
#include <QtPlugin>
#include <memory>

class _EstensioneOggetti;
class _EstensioneSensi;
class _EstensioneLeggi;

namespace zo {

enum class PluginKind { Object, Sense, Law };

// What a plug-in library creates: exactly one of the three is set, or none.
struct PluginInstance {
    std::shared_ptr<_EstensioneOggetti> object;
    std::shared_ptr<_EstensioneSensi> sense;
    std::shared_ptr<_EstensioneLeggi> law;
    bool isNull() const { return !object && !sense && !law; }
};

// Metadata keys every plug-in library carries beside its factory, so the host
// can check a library before it creates anything.
inline constexpr const char* kMetaClass = "Class";  // always "ZoExt"
inline constexpr const char* kMetaKind = "Kind";    // "object", "sense" or "law"

}  // namespace zo

// The root object of every plug-in library. create() returns a new instance of
// the library's single class when className is the library name followed by
// ".ZoExt" (compared without regard to case), and nothing otherwise.
class ZoExtFactory {
  public:
    virtual ~ZoExtFactory() = default;
    virtual zo::PluginInstance create(const QString& className) = 0;
};

// Bump the version on any change of a contract: libraries built against
// another version are refused.
#define ZoExtFactory_iid "org.zo2.ZoExtFactory/1.0"
Q_DECLARE_INTERFACE(ZoExtFactory, ZoExtFactory_iid)
