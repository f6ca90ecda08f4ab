#pragma once
// A test aid of the area/region popup: each use sends the next of a fixed
// list of recorded repeater messages (one configuration reply, then GNET
// reports) to the test number of the settings, so that a second Tavrin
// listening on that number receives a repeater's traffic. One counter
// serves the whole program; it starts at 0 and is never saved.

#include <QStringList>

struct CoreServices;

class TestMessageSender
{
public:
    static constexpr int kSampleCount = 166;

    // The counter of the running program.
    static TestMessageSender& Process();

    // The samples, the same on every use: position 0 a configuration reply,
    // 1 to 165 GNET reports in lower case.
    static const QStringList& Samples();

    // One use of the command. While no test number is set the operator is
    // told so and nothing is sent; once every sample went, the operator may
    // start again from the first.
    void Send(const CoreServices& services);

    int GetCounter() const { return m_Counter; }

private:
    int m_Counter = 0;
};
