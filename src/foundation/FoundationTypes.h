#pragma once
// The foundation's types: settings, web, update, cross-promotion and the ad facades and controllers.

void RegisterFoundationTypes();
