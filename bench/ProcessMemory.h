#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// This process's memory as the kernel reports it, for benchmarks that watch it over time.
struct Memory
{
    double anonymousMb = 0;
    double rssMb = 0;
    int threads = 0;
};

// "Anonymous:" of smaps_rollup is the private memory no file backs (heap, arenas, stacks).
// The thread count shows whether a closed player left threads behind.
inline Memory readMemory()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Threads:"))
                memory.threads = line.mid(8).trimmed().toInt();
        }
    }
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly | QIODevice::Text))
        return memory;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const double mb = fields[1].toDouble() / 1024.0;
        if (fields[0] == "Anonymous:")
            memory.anonymousMb = mb;
        else if (fields[0] == "Rss:")
            memory.rssMb = mb;
    }
    return memory;
}
