// A Qt plug-in whose root object implements some other interface.
#include <QObject>
#include <QtPlugin>

// A second plug-in interface, unrelated to the program's own, so the catalogue meets a valid Qt
// plug-in whose root it cannot use.
class SomethingElse {
  public:
    virtual ~SomethingElse() = default;
    virtual int answer() const = 0;
};
#define SomethingElse_iid "org.example.SomethingElse/1.0"
Q_DECLARE_INTERFACE(SomethingElse, SomethingElse_iid)

class OtherRoot : public QObject, public SomethingElse {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SomethingElse_iid FILE "OtherInterface.json")
    Q_INTERFACES(SomethingElse)
  public:
    // The root implements only the other interface's single method.
    int answer() const override { return 42; }
};

#include "OtherInterface.moc"
