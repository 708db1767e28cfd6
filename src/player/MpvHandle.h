#pragma once

#include <memory>
#include <mpv/client.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// Owning wrappers for libmpv's C resources.
namespace Mpv {

struct HandleDeleter
{
    void operator()(mpv_handle *handle) const
    {
        mpv_terminate_destroy(handle);
#ifdef __GLIBC__
        // A player's threads leave freed blocks all over the allocator's arenas; hand the
        // whole free pages back, or every closed player screen leaves megabytes behind.
        malloc_trim(0);
#endif
    }
};

// Shared between the player (GUI thread) and the video renderer (render thread): the
// renderer must free its render context before the handle goes, so it keeps a reference.
using SharedHandle = std::shared_ptr<mpv_handle>;

inline SharedHandle createHandle()
{
    mpv_handle *raw = mpv_create();
    if (!raw)
        return {};
    return SharedHandle(raw, HandleDeleter {});
}

// A node that mpv allocated (property values, command results).
class NodeHolder
{
public:
    NodeHolder() { m_node.format = MPV_FORMAT_NONE; }
    ~NodeHolder() { mpv_free_node_contents(&m_node); }
    NodeHolder(const NodeHolder &) = delete;
    NodeHolder &operator=(const NodeHolder &) = delete;

    mpv_node *get() { return &m_node; }

private:
    mpv_node m_node;
};

} // namespace Mpv
