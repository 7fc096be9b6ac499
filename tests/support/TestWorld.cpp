// Test world fixture; filled in with the engine core.
