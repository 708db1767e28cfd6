#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>

// One shared holder per key, alive exactly while someone watches it.
//
//   KeyedFamily<MovieCategory::Value, MovieListHolder> family([&](auto category) { return new MovieListHolder(...); });
//   std::shared_ptr<MovieListHolder> holder = family.watch(MovieCategory::Action); // creates or shares
//   holder.reset();                                                               // the last watcher leaves
//
// The family keeps only weak references: every watcher holds a std::shared_ptr, the first
// watch of a key creates the holder through the factory, later watches share it, and when
// the last watcher lets go the holder is retired. A later watch of the same key creates a
// fresh holder (so a list starts again from its first page).
//
// Retiring a holder first calls its `cancelRequests()` when it has one, so an answer that
// arrives afterwards is dropped, then deletes it; a QObject holder is deleted with
// deleteLater(), because the last watcher may let go while the holder is emitting a signal.
// Single-threaded: use from the thread that owns the holders.
template <typename Key, typename Holder> class KeyedFamily
{
public:
    using Factory = std::function<Holder *(const Key &)>;

    explicit KeyedFamily(Factory make)
        : m_make(std::move(make))
    { }
    KeyedFamily(const KeyedFamily &) = delete;
    KeyedFamily &operator=(const KeyedFamily &) = delete;

    // The key's holder, created on the first watch; keep the pointer for as long as you watch.
    std::shared_ptr<Holder> watch(const Key &key)
    {
        if (std::shared_ptr<Holder> live = find(key))
            return live;
        prune();
        std::shared_ptr<Holder> created(m_make(key), &KeyedFamily::retire);
        m_entries[key] = created;
        return created;
    }

    // The key's holder while someone watches it, else null; never creates one.
    std::shared_ptr<Holder> find(const Key &key) const
    {
        const auto it = m_entries.find(key);
        return it == m_entries.end() ? nullptr : it->second.lock();
    }

    // How many keys are watched now.
    int liveCount() const
    {
        prune();
        return int(m_entries.size());
    }

private:
    static void retire(Holder *holder)
    {
        if constexpr (requires { holder->cancelRequests(); })
            holder->cancelRequests();
        if constexpr (std::is_base_of_v<QObject, Holder>)
            holder->deleteLater();
        else
            delete holder;
    }

    void prune() const
    {
        std::erase_if(m_entries, [](const auto &entry) { return entry.second.expired(); });
    }

    Factory m_make;
    mutable std::map<Key, std::weak_ptr<Holder>> m_entries;
};
