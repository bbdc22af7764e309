#include "core/render/displayhandler.h"

namespace {

TDisplayHandler::Factory gFactory = nullptr;

}  // namespace

void TDisplayHandler::SetFactory(Factory factory) { gFactory = factory; }

TDisplayHandler::Factory TDisplayHandler::GetFactory() { return gFactory; }

TDisplayHandler* TDisplayHandler::Create() { return gFactory ? gFactory() : nullptr; }

TDisplayHandler::~TDisplayHandler() = default;
