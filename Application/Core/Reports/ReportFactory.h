#pragma once
// Makes the report object of a message type code, as the table of message
// types names its class.

#include <memory>

class CSmsMessage;

// Frees what `report` held and puts a new object of the class for the code
// there, with its type code set. Codes 7 and above 17 give an unrecognised
// message that keeps the code.
bool CreateReport(int typeCode, std::unique_ptr<CSmsMessage>& report);
