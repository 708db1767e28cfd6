#pragma once

// Whether the machine has any network connection at all.
class Connectivity
{
public:
    virtual ~Connectivity() = default;
    // False only when the platform positively reports no connection; an unknown state
    // counts as connected, so a machine without a reachability backend still starts.
    virtual bool isConnected() = 0;
};

// The platform's network information (NetworkManager, the macOS network framework, ...).
class SystemConnectivity : public Connectivity
{
public:
    bool isConnected() override;

private:
    bool m_backendTried = false;
};
