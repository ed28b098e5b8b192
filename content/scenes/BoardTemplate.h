#pragma once
// The "BoardTemplate" text resource: the empty saved-game document that GameProgressManager fills
// on every save. Registered by content::RegisterAll.
namespace content {
void RegisterBoardTemplate();
}  // namespace content
