// Common start of the browser benchmarks: the program's serve mode and Debian's Chromium with the
// same options as the browser tests. A benchmark whose program is not built yet is skipped.
import { chromium } from '@playwright/test';
import { existsSync } from 'node:fs';
import { startApp, BIN } from '../../tests/e2e/fixtures.js';
import config from '../../playwright.config.js';

export async function startBench(label) {
  if (!existsSync(BIN)) {
    console.log(`${label}: ${BIN} belum dibangun, lewati`);
    process.exit(0);
  }
  const app = await startApp();
  const browser = await chromium.launch(config.use.launchOptions);
  return { app, browser };
}
