/*
 * Gives the food and poison objects their ID, picture, dialog and settings table from a Traits
 * record, over one Serving model. The dialog's energy and Morsi events and the table's setters
 * write the model directly. Morsi goes through setMorsi, so changing the serving size also refills
 * the current serving.
 */
#include "ServingObject.h"

#include "pluginframe/PluginHelp.h"

namespace zo::serving {

ServingObject::ServingObject(const Traits& traits)
    : ModelObject(traits.kind, traits.defaultName), traits_(traits) {}

ServingObject::~ServingObject() = default;

::VARIANT ServingObject::BmpImage() const {
    const auto& pictures = traits_.pictures();
    const size_t i = static_cast<size_t>(model_.picture());
    // A picture number past the library's list falls back to the first picture, so a library with
    // a single picture shows it for any number.
    return ::VARIANT(i < pictures.size() ? pictures[i] : pictures.front());
}

QString ServingObject::helpFile() const {
    return zo::frame::ownHelpFile(traits_.dllName);
}

void ServingObject::proprietà() {
    ServingDialog* d = ciao.load([this] {
        auto* made = new ServingDialog(traits_.dialogCaption, traits_.energyCaption, helpFile());
        QObject::connect(made, &ServingDialog::energia, made,
                         [this](int16_t v) { model_.energy = v; });
        QObject::connect(made, &ServingDialog::morsi, made,
                         [this](uint8_t v) { model_.setMorsi(v); });
        return made;
    });
    d->setWindowTitle(model_.name);
    d->present();
    d->parametri(model_.bitesPerServing(), model_.energy);
}

std::vector<zo::WholeSetting> ServingObject::settingsTable() {
    return {{traits_.energyCaption, 0, 1000, [this] { return int{model_.energy}; },
             [this](int v) { model_.energy = static_cast<int16_t>(v); }},
            {QStringLiteral("Morsi"), 0, 200, [this] { return int{model_.bitesPerServing()}; },
             [this](int v) { model_.setMorsi(static_cast<uint8_t>(v)); }}};
}

}  // namespace zo::serving
