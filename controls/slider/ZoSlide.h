#pragma once

#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

#include "zo/Export.h"

class QLabel;
class QLineEdit;

// A small horizontal slider: a caption on the left, a groove with a square
// knob in the middle and the current value on the right. The user sets a
// value from 0 to Max - Min by dragging or clicking the knob with the left
// button, with the keyboard or the wheel on the groove, or by typing it in
// the value field; Change is raised once for every value so set that differs
// from the one before.
class ZO_SLIDER_EXPORT ZoSlide : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kGrooveWidth = 241;
    static constexpr int kGrooveHeight = 16;

    explicit ZoSlide(QWidget* parent = nullptr);
    ~ZoSlide() override;

    // Plain fields the container sets in code. Min is never stored: it only
    // sets the span of the range, which always starts at 0.
    int16_t Min = 0;
    int16_t Max = 32767;

    int16_t Value() const { return value_; }
    // Moves the knob and shows the value; raises no Change.
    void setValue(int16_t v);

    // The control's own Enabled: while false the knob ignores the mouse and
    // the keyboard, the caption and the value field are greyed and Tab passes
    // them by. The window itself stays enabled.
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);

    QString Text() const { return text_; }
    void setText(const QString& v);

    // The container's property store: "max", "value", "text" and "enabled".
    // Reading applies the defaults of absent keys (32767, 32767, empty, true).
    void readProperties(const QVariantMap& store);
    QVariantMap writeProperties();
    // Keys put since the last read or write of the store.
    QSet<QString> changedProperties() const { return changed_; }

    // What the control shows, for its container and for tests.
    int knobX() const { return knobX_; }
    QString valueCaption() const;
    QWidget* groove() const;
    QLineEdit* valueField() const;

    // Knob position and value from a knob position, for a groove of width w.
    static int knobFromValue(int value, int min, int max, int w, bool forRepaint);
    static int16_t valueFromKnob(int x, int min, int max, int w);

  signals:
    void Change();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    class Groove;
    class ValueField;
    friend class Groove;
    friend class ValueField;

    // What the user does; each ends in takeValue.
    void dragTo(int x);
    void stepBy(int delta);
    void jumpTo(int v);
    void applyTyped();
    void restoreTyped();

    int span() const;
    void takeValue(int16_t v);
    void placeKnob(int x);
    void showValue(int16_t v);
    void applyEnabled();

    int16_t value_ = 32767;
    bool enabled_ = true;
    QString text_;
    int knobX_ = 6;
    QSet<QString> changed_;
    // The caption of the value field as last set, which Escape brings back.
    QString shownValue_;

    QLabel* caption_;
    Groove* groove_;
    ValueField* valueField_;
};
