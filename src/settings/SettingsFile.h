#pragma once
class SettingsFile {};
