#pragma once
// Every wait of the modem handler and the modem worker, in milliseconds, with
// the program's values. Tests shorten them; the program never changes them.

struct ModemTimings
{
    // Reply wait of a written command: during the baud probe, afterwards,
    // and for a delete.
    int probeReplyWait = 2000;
    int replyWait = 5000;
    int deleteReplyWait = 10000;
    // After each probe attempt, and after the baud-rate command and the
    // switch of the line to 19200.
    int probePause = 500;
    int baudSwitchPause = 500;
    // After every answered command, and between reset and initialisation.
    int afterOkPause = 100;
    int afterResetPause = 250;
    // The "> " prompt of a send: per attempt, and one line read.
    int promptTimeout = 5000;
    int promptLineRead = 2000;
    // The final result of a send once the modem took the text: the network
    // may take far longer than for a plain command.
    int sendResultWait = 60000;
    // The answer of a read of a stored message, of the signal quality and
    // of the listing of the stored messages, each up to its final result.
    int readTimeout = 2000;
    int signalTimeout = 2000;
    int listTimeout = 30000;
    // One look for a new-message indication.
    int pollLine = 100;

    // The worker: one pass, and the sweep of messages left on the SIM.
    int passPeriod = 1000;
    int sweepPeriod = 60000;
    // A lost line, or a modem that did not answer its initialisation: how
    // soon the worker tries again once the device is there, and the longest
    // wait after failed tries.
    int reopenPeriod = 2000;
    int reopenPeriodMax = 60000;
    // At exit: how long the worker may go on emptying the SIM slots of
    // reports that were stored, whatever the modem does.
    int exitDeleteTime = 2000;
};
