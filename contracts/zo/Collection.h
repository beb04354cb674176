#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "zo/Failure.h"

// An ordered, 1-based list of object references. An item may carry a text key,
// unique within the collection and compared without regard to case.
template <typename T>
class Collection {
  public:
    using Ptr = std::shared_ptr<T>;

    int Count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }

    // By 1-based position; fails outside 1..Count.
    const Ptr& Item(int index) const {
        if (index < 1 || index > Count())
            throw zo::OutOfRange("collection index " + std::to_string(index));
        return items_[static_cast<size_t>(index - 1)].item;
    }
    // By key; fails when no item has it.
    const Ptr& Item(const QString& key) const {
        int i = indexOf(key);
        if (i == 0) throw zo::OutOfRange("no collection item with key " + key.toStdString());
        return items_[static_cast<size_t>(i - 1)].item;
    }

    // 1-based position of the item with this key, 0 when none has it.
    int indexOf(const QString& key) const {
        if (key.isEmpty()) return 0;
        return byKey_.value(key.toCaseFolded(), 0);
    }
    bool containsKey(const QString& key) const { return indexOf(key) != 0; }

    // 1-based position of this very object, 0 when absent.
    int indexOf(const T* item) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].item.get() == item) return static_cast<int>(i) + 1;
        return 0;
    }

    // Adds at the end; fails, adding nothing, when the key is already taken.
    void Add(Ptr item) { items_.push_back(Entry{std::move(item), QString(), QString(), false}); }
    void Add(Ptr item, const QString& key) {
        if (containsKey(key)) throw zo::Failure("key already taken: " + key.toStdString());
        items_.push_back(Entry{std::move(item), key, key.toCaseFolded(), true});
        // An empty key is kept but never found, as before the index.
        if (!key.isEmpty()) byKey_.insert(items_.back().foldedKey, Count());
    }

    void Remove(int index) {
        Item(index);
        const auto at = static_cast<size_t>(index - 1);
        if (items_[at].hasKey) byKey_.remove(items_[at].foldedKey);
        // The keys after it move one place up; no dearer than the erase itself.
        for (size_t i = at + 1; i < items_.size(); ++i)
            if (items_[i].hasKey && !items_[i].foldedKey.isEmpty())
                byKey_[items_[i].foldedKey] = static_cast<int>(i);
        items_.erase(items_.begin() + (index - 1));
    }
    void Remove(const QString& key) {
        int i = indexOf(key);
        if (i == 0) throw zo::OutOfRange("no collection item with key " + key.toStdString());
        Remove(i);
    }

    QString keyAt(int index) const {
        Item(index);
        return items_[static_cast<size_t>(index - 1)].key;
    }

    void clear() {
        items_.clear();
        byKey_.clear();
    }

  private:
    struct Entry {
        Ptr item;
        QString key;
        QString foldedKey;
        bool hasKey;
    };

  public:
    class const_iterator {
      public:
        using Inner = typename std::vector<typename Collection::Entry>::const_iterator;
        explicit const_iterator(Inner it) : it_(it) {}
        const Ptr& operator*() const { return it_->item; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

      private:
        Inner it_;
    };
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

  private:
    std::vector<Entry> items_;
    // Case-folded key to 1-based position, so that a lookup does not walk
    // the list: opening a world looks up every creature's name.
    QHash<QString, int> byKey_;
};
