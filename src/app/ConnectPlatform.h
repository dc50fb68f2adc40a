#pragma once
// Start-up wiring of the lower layers' questions and reports to the platform services above them.
struct PlayerMgrServices;

// The tables' A/B group follows the platform's A/B answer. Before the first table path is read.
void ConnectABTest();

// The player manager's attribution milestones go to the attribution table's check, its analytics events
// to the platform bridge.
void ConnectPlatformReports(PlayerMgrServices& services);
