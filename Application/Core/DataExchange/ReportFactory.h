#pragma once
// Makes the report object of a message type code, and copies a report into an
// object of its own class (the report queue's copies across threads).

#include <memory>

class CSmsMessage;

// Frees what `report` held and puts a new object of the class for the code
// there, with its type code set. Codes 7 and above 17 give an unrecognised
// message that keeps the code.
bool CreateReport(int typeCode, std::unique_ptr<CSmsMessage>& report);

// Copies `source` into `target` with the assignment of the class that the
// target's type code names; false when either object is not of that class.
bool CopyReport(const CSmsMessage& source, CSmsMessage& target);
