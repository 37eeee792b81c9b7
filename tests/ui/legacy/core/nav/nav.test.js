import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createNav, neighbours, findEntries, findMatch, CMDS, NAV_MAX } from '../../../../../ui/legacy/core/nav/nav.js';
import { TABS, TG } from '../../../../../ui/legacy/tabs/registry.js';

const NAME = Object.fromEntries(TABS);
const name = (id) => NAME[id];

test('the back stack: visits push, back pops, only the last 50 are kept', () => {
  const nav = createNav();
  assert.equal(nav.track('set'), 'first');
  assert.equal(nav.track('set'), '', 'a redraw of the same tab is no visit');
  assert.equal(nav.back(), null);
  const order = TABS.map(([id]) => id);
  const seen = ['set'];
  for (let i = 1; i <= 60; i++) {
    const tab = order[i % order.length];
    assert.equal(nav.track(tab), tab === seen[seen.length - 1] ? '' : 'push');
    if (tab !== seen[seen.length - 1]) seen.push(tab);
  }
  assert.equal(nav.stack().length, NAV_MAX);
  const reached = [];
  for (let t = nav.back(); t !== null; t = nav.back()) {
    assert.equal(nav.track(t), '', 'going back adds no visit');
    reached.push(t);
  }
  assert.deepEqual(reached, seen.slice(-NAV_MAX - 1, -1).reverse());
});

test('a history step of the browser pops when it goes to the top of the stack, else pushes', () => {
  const nav = createNav();
  for (const t of ['set', 'rab', 'hsd']) nav.track(t);
  assert.equal(nav.step('hsd'), false, 'already there');
  assert.equal(nav.step('rab'), true);
  nav.track('rab');
  assert.deepEqual(nav.stack(), ['set']);
  assert.equal(nav.step('hsd'), true, 'forward again');
  nav.track('hsd');
  assert.deepEqual(nav.stack(), ['set', 'rab']);
});

test('neighbours in tab order', () => {
  const order = ['set', 'rek', 'rab'];
  assert.deepEqual(neighbours(order, 'set'), { prev: null, next: 'rek' });
  assert.deepEqual(neighbours(order, 'rek'), { prev: 'set', next: 'rab' });
  assert.deepEqual(neighbours(order, 'rab'), { prev: 'rek', next: null });
});

test('feature search: tabs then commands of shown tabs; words, titles and subtitles match', () => {
  const groups = TG.map(([g, ids]) => [g, ids.filter((id) => id !== 'val')]);
  const list = findEntries(groups, name);
  const titles = (q) => findMatch(list, q).map((e) => e.title);
  assert.equal(list.length, groups.flatMap(([, ids]) => ids).length + CMDS.filter((c) => c.tab !== 'val').length);
  assert.deepEqual(titles('kurva'), ['Jadwal & Kurva S']);
  assert.deepEqual(titles('belanja'), []);
  assert.deepEqual(titles('impor'), ['Impor RAB dari Excel/CSV', 'Impor harga HSPK/SSH dari Excel']);
  assert.ok(titles('Excel/CSV').includes('Impor RAB dari Excel/CSV'), 'slashes are ignored in the query');
  assert.ok(titles('perintah').length === CMDS.filter((c) => c.tab !== 'val').length, 'subtitles count');
  const rab = list.find((e) => e.title === 'Tambah pekerjaan ke RAB');
  assert.equal(rab.sub, 'Perintah · RAB');
  assert.ok(!list.some((e) => e.title === 'Periksa validasi & kesalahan'), 'a command of a tab not shown is left out');
  assert.equal(findMatch(list, '  ').length, list.length);
});
