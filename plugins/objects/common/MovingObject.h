/*
 * Joins a Mover-based model, a Traits record and a MoverDialog built on demand into one object
 * class. The ID, picture and library name come from the traits. Every other value is read from and
 * written to the model, both by the dialog's events and by the settings table, so the dialog, the
 * table and saving all work on the same fields.
 */
#pragma once

#include "ModelObject.h"
#include "Mover.h"
#include "MoverDialog.h"
#include "pluginframe/DialogHandle.h"
#include "pluginframe/PluginHelp.h"
#include "zo/SettingsTable.h"

namespace zo::mover {

// The object class of a moving object over its model (a Mover with its own
// Esegui) and its own dialog.
template <typename Model>
class MovingObject : public zo::object::ModelObject<Model>, public zo::SettingsTable {
  public:
    explicit MovingObject(const Traits& traits) : traits_(traits) {}

    int32_t ID() const override { return traits_.id; }
    ::VARIANT BmpImage() const override { return ::VARIANT(traits_.picture()); }
    QString DllName() const override { return traits_.dllName; }

    void proprietà() override {
        // The lambda builds the dialog and connects its energy and speed events straight to the
        // model's fields.
        MoverDialog* d = ciao.load([this] {
            auto* made = new MoverDialog(traits_.dialogCaption, traits_.energyCaption,
                                         traits_.energyMax, helpFile());
            QObject::connect(made, &MoverDialog::energia, made,
                             [this](int16_t v) { model_.energy = v; });
            QObject::connect(made, &MoverDialog::velocita, made,
                             [this](uint8_t v) { model_.speed = v; });
            return made;
        });
        d->setWindowTitle(model_.name);
        d->present();
        // The sliders are set after present, from the model, so each opening shows the model's
        // current values.
        d->parametri(model_.speed, model_.energy);
    }

    MoverDialog* dialog() const { return ciao.loaded(); }
    QString helpFile() const { return zo::frame::ownHelpFile(traits_.dllName); }

  protected:
    std::vector<zo::WholeSetting> settingsTable() override {
        // These rows use the dialog's ranges, energy 0 to energyMax and speed 0 to 6; the setters
        // narrow to int16_t with a plain cast.
        return {{traits_.energyCaption, 0, traits_.energyMax, [this] { return int{model_.energy}; },
                 [this](int v) { model_.energy = static_cast<int16_t>(v); }},
                {QStringLiteral("Velocità"), 0, 6, [this] { return int{model_.speed}; },
                 [this](int v) { model_.speed = static_cast<int16_t>(v); }}};
    }

  private:
    using zo::object::ModelObject<Model>::model_;
    // Held by reference, so the traits must outlive the object.
    const Traits& traits_;
    zo::frame::DialogHandle<MoverDialog> ciao;
};

}  // namespace zo::mover
