/*
 * Keeps the visitor's virtual destructor out of line, in one object file.
 */
#include "core/ui/windowspider.h"

TWindowSpider::~TWindowSpider() = default;
