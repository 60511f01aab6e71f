#pragma once
// The panels the canvas registry knows, one per screen.
enum class PanelKind { Home, Setting, EndGame, InGame, Network, UnlockSkin, Shop, AdsSplash, Rate, Count };
