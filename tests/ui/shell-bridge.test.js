import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createShellBridge } from '../../ui/shell-bridge.js';

function setup(extra = {}) {
  const log = [];
  const rec = (name) => (...args) => log.push([name, ...args]);
  const win = {};
  const ops = {
    syncer: { lsChanged: rec('ls'), lsCleared: rec('lsClear'), idbChanged: rec('idb'), idbCleared: rec('idbClear') },
    host: { openExternal: async (url) => log.push(['open', url]) },
    toast: rec('toast'),
    onLsChanged: rec('props'),
    saveDownload: async (name) => (log.push(['save', name]), name),
    undoChanged: rec('undo'),
    legacyReady: rec('ready'),
    ...extra,
  };
  return { log, win, bridge: createShellBridge(win, ops) };
}

test('each frame load gets a new generation; reports of an older frame are dropped', async () => {
  const { log, win, bridge } = setup();
  assert.equal(bridge.next(), 1);
  const first = win.TarumesaShell;
  first.lsChanged('rab-ahsp-v1', 'a');
  assert.equal(bridge.next(), 2);
  const second = win.TarumesaShell;
  first.lsChanged('rab-ahsp-v1', 'stale');
  first.idbChanged('tarumesa-foto', 'f', 'x', {});
  first.lsCleared();
  first.legacyReady({});
  second.idbCleared('tarumesa-ver', 'v');
  bridge.retire();
  second.lsChanged('rab-ahsp-v1', 'after close');
  // Downloads and undo notices still work for an old frame.
  assert.equal(await first.saveDownload('RAB.xlsx', 'x'), 'RAB.xlsx');
  first.undoChanged();
  assert.deepEqual(log, [
    ['ls', 'rab-ahsp-v1', 'a'],
    ['props'],
    ['idbClear', 'tarumesa-ver', 'v'],
    ['save', 'RAB.xlsx'],
    ['undo'],
  ]);
  assert.equal(bridge.gen, 3);
  assert.ok(Object.isFrozen(second));
});

test('a link that cannot be opened becomes an error notice', async () => {
  const { log, win, bridge } = setup({ host: { openExternal: async () => { throw new Error('Jenis tautan tidak didukung: tel:'); } } });
  bridge.next();
  win.TarumesaShell.openExternal('tel:021');
  await new Promise((r) => setImmediate(r));
  assert.deepEqual(log, [['toast', 'Tautan tidak bisa dibuka: Jenis tautan tidak didukung: tel:', 'err']]);
});

test('shortcut and wheel answer false when the shell has no handler, its answer otherwise', () => {
  const { win, bridge } = setup({ zoomWheel: (dy) => dy < 0 });
  bridge.next();
  assert.equal(win.TarumesaShell.shortcut({ key: 's', ctrlKey: true }), false);
  assert.equal(win.TarumesaShell.zoomWheel(-100), true);
  assert.equal(win.TarumesaShell.zoomWheel(100), false);
});
