#pragma once
// The application's XML auto-import thread: it reads the automatic-import
// flag and the import folder from the settings at every scan and has the
// application's CCoronisXMLExchange import each file it finds, on the
// thread. Stopping the thread stops an import under way at its next entry.
// The application starts it at the end of start-up and stops it at exit.

#include "Core/DataExchange/XmlAutoImportThread.h"
#include "Core/Shell/CoreServices.h"

#include <memory>

class CCoronisXMLExchange;

std::unique_ptr<XmlAutoImportThread>
MakeXmlAutoImportThread(const CoreServices& services, CCoronisXMLExchange& exchange, XmlAutoImportPeriods periods = {});
