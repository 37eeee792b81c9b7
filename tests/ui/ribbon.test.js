import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  go, run, act, soon, needsProject, routeOf, itemState, NEEDS_OPEN, itemsOf, shortcutOf, isTextField, tooltip,
  RIBBON, RIBBON_TABS, QAT, TAB_ICONS, BIM_OPS, bimOp,
} from '../../ui/ribbon.js';
import { ICON_NAMES } from '../../ui/shell/icons.js';

test('which commands need an open project', () => {
  const cases = [
    [go('rab'), true], [go('bim'), true], [go('help'), false], [go('pan'), false],
    [run('rab', '#addb'), true],
    [act('new'), false], [act('open'), false], [act('file'), false], [act('report'), false], [act('about'), false],
    [act('save'), true], [act('saveAs'), true], [act('close'), true], [act('undo'), true], [act('redo'), true],
    [act('zoom:in'), true], [act('zoom:reset'), true], [act('hsdAuto'), true], [act('find'), true],
    [act('docs:lap1'), true], [act('kon:kas'), true], [act('ukur:x'), true], [act('bim:fit'), true],
    [act('toggle:nav'), false], [act('theme:dark'), false],
    [soon('nanti'), false],
  ];
  for (const [cmd, want] of cases) assert.equal(needsProject(cmd), want, JSON.stringify(cmd));
});

test('routing: a planned feature only tells, a project command waits for a project', () => {
  assert.deepEqual(routeOf(soon('Belum ada.'), { ready: false }), { do: 'notice', text: 'Belum ada.' });
  assert.deepEqual(routeOf(act('save'), { ready: false }), { do: 'none' });
  assert.deepEqual(routeOf(go('rek'), { ready: false }), { do: 'none' });
  assert.deepEqual(routeOf(act('new'), { ready: false }), { do: 'act', name: 'new', arg: '', a: 'new' });
  assert.deepEqual(routeOf(go('pan'), { ready: false }), { do: 'view', view: 'help' });
  assert.deepEqual(routeOf(go('kal'), { ready: true }), { do: 'view', view: 'kal' });
  assert.deepEqual(routeOf(go('hsd'), { ready: true }), { do: 'tab', id: 'hsd' });
  assert.deepEqual(routeOf(run('lap', '#prn'), { ready: true }), { do: 'run', tab: 'lap', sel: '#prn' });
  assert.deepEqual(routeOf(act('docs:ba_ter'), { ready: true }), { do: 'act', name: 'docs', arg: 'ba_ter', a: 'docs:ba_ter' });
});

test('keyboard shortcuts', () => {
  const input = (type) => ({ tagName: 'INPUT', type });
  const k = (key, mods = {}, target = null) => ({ key, target, ctrlKey: false, metaKey: false, shiftKey: false, ...mods });
  const free = { modal: false, backstage: false };
  const cases = [
    [k('s', { ctrlKey: true }), act('save')],
    [k('S', { ctrlKey: true, shiftKey: true }), act('saveAs')],
    [k('s', { metaKey: true }), act('save')],
    [k('n', { ctrlKey: true }), act('new')],
    [k('N', { ctrlKey: true, shiftKey: true }), null],
    [k('o', { ctrlKey: true }), act('open')],
    [k('w', { ctrlKey: true }), act('close')],
    [k('z', { ctrlKey: true }), act('undo')],
    [k('Z', { ctrlKey: true, shiftKey: true }), act('redo')],
    [k('y', { ctrlKey: true }), act('redo')],
    [k('z', { ctrlKey: true }, { tagName: 'TEXTAREA' }), null],
    [k('y', { ctrlKey: true }, input('text')), null],
    [k('z', { ctrlKey: true }, input('number')), null],
    [k('z', { ctrlKey: true }, { tagName: 'DIV', isContentEditable: true }), null],
    [k('z', { ctrlKey: true }, input('checkbox')), act('undo')],
    [k('=', { ctrlKey: true }), act('zoom:in')],
    [k('+', { ctrlKey: true, shiftKey: true }), act('zoom:in')],
    [k('-', { ctrlKey: true }), act('zoom:out')],
    [k('0', { ctrlKey: true }), act('zoom:reset')],
    [k('F1', { ctrlKey: true }), { kind: 'ribbon' }],
    [k('ArrowLeft', { altKey: true }), act('back')],
    [k('ArrowLeft', { altKey: true, ctrlKey: true }), null],
    [k('ArrowLeft'), null],
    [k('s'), null],
    [k('Escape'), null],
  ];
  for (const [ev, want] of cases) {
    const got = shortcutOf(ev, free);
    if (want === null) assert.equal(got, null, JSON.stringify(ev));
    else assert.deepEqual({ ...got }, { ...want }, JSON.stringify(ev));
  }
  assert.equal(shortcutOf(k('F1'), free).kind, 'soon', 'help is not part of this version yet');
  assert.deepEqual({ ...shortcutOf(k('F3'), free) }, { ...act('find') }, 'F3 opens the feature search as Ctrl+K does');
  assert.deepEqual({ ...shortcutOf(k('k', { ctrlKey: true }), free) }, { ...act('find') });
  assert.deepEqual(shortcutOf(k('Escape'), { modal: false, backstage: true }), { kind: 'backstage' });
  assert.equal(shortcutOf(k('s', { ctrlKey: true }), { modal: true, backstage: false }), null, 'nothing while a dialog is open');
});

test('text fields keep their own undo; buttons and choices do not', () => {
  for (const t of ['text', 'search', 'number', 'date', 'email', undefined]) assert.equal(isTextField({ tagName: 'INPUT', type: t }), true, t);
  for (const t of ['checkbox', 'radio', 'button', 'submit', 'range', 'color', 'file']) assert.equal(isTextField({ tagName: 'INPUT', type: t }), false, t);
  assert.equal(isTextField({ tagName: 'SELECT' }), false);
  assert.equal(isTextField(null), false);
});

test('item state: planned, waiting for a project, missing tab, pressed; a disabled item says why', () => {
  const prefs = { nav: true, props: false, docsProps: true, compact: true, theme: 'dark' };
  const base = { ready: true, view: 'legacy', tab: 'rab', tabs: new Set(['set', 'rab', 'hsd']), prefs, panelView: false };
  const state = (item, s = {}) => itemState(item, { ...base, ...s });
  const cases = [
    ['planned', { cmd: soon('x belum ada.') }, {}, { disabled: true, on: false, why: 'x belum ada.' }],
    ['no project', { cmd: act('save') }, { ready: false, tabs: null }, { disabled: true, on: false, why: NEEDS_OPEN }],
    ['current tab', { cmd: go('rab') }, {}, { disabled: false, on: true, why: '' }],
    ['another view', { cmd: go('rab') }, { view: 'kal' }, { disabled: false, on: false, why: '' }],
    ['a tab this estimator does not have', { label: 'Rekap', cmd: go('rek') }, {},
      { disabled: true, on: false, why: 'Rekap belum tersedia di versi ini.' }],
    ['a button on a missing tab', { label: 'Cetak / simpan PDF', cmd: run('lap', '#prn') }, {},
      { disabled: true, on: false, why: 'Cetak / simpan PDF belum tersedia di versi ini.' }],
    ['a button on a tab that exists', { cmd: run('rab', '#addb') }, {}, { disabled: false, on: false, why: '' }],
    ['a module view', { cmd: go('kal') }, { view: 'kal' }, { disabled: false, on: true, why: '' }],
  ];
  for (const [name, item, s, want] of cases) assert.deepEqual(state(item, s), want, name);
  assert.equal(state({ cmd: act('toggle:props'), toggle: 'props' }).on, false);
  assert.equal(state({ cmd: act('toggle:props'), toggle: 'props' }, { panelView: true }).on, true, 'panel views have their own setting');
  assert.equal(state({ cmd: act('theme:dark'), radio: 'dark' }).on, true);
  assert.equal(state({ cmd: act('theme:light'), radio: 'light' }).on, false);
});

test('the ribbon content: every tab has groups, every icon exists, shortcuts show in the tooltip', () => {
  const names = new Set(ICON_NAMES);
  assert.deepEqual(Object.keys(RIBBON), RIBBON_TABS.map(([id]) => id));
  for (const [id] of RIBBON_TABS) {
    assert.ok(RIBBON[id].length > 0, id);
    for (const item of itemsOf(RIBBON[id])) {
      assert.ok(names.has(item.icon), `${id}: ${item.label} uses the missing icon ${item.icon}`);
      assert.ok(['go', 'run', 'act', 'soon'].includes(item.cmd.kind), item.label);
    }
  }
  for (const [ic] of QAT) assert.ok(names.has(ic), ic);
  for (const ic of Object.values(TAB_ICONS)) assert.ok(names.has(ic), ic);
  const save = itemsOf(RIBBON.beranda).find((i) => i.label === 'Simpan sebagai');
  assert.equal(tooltip(save), 'Simpan sebagai (Ctrl+Shift+S)');
  assert.equal(tooltip({ label: 'RAB' }), 'RAB');
});

test('BIM commands: each calls a workspace operation and waits, disabled with its reason, while the workspace lacks it', () => {
  const bimItems = itemsOf(RIBBON.bim).filter((it) => it.cmd.kind === 'act');
  assert.deepEqual(bimItems.map((it) => it.cmd.a).sort(), Object.keys(BIM_OPS).map((w) => `bim:${w}`).sort(),
    'every BIM command of the ribbon has its operation');
  assert.deepEqual(bimOp(act('bim:csv')), { op: 'exportCsv', arg: 'boq', view: false });
  assert.equal(bimOp(act('bim:nothing')), null);
  assert.equal(bimOp(act('docs:lap1')), null);
  const offered = new Set(['importIfc', 'send']);
  const s = {
    ready: true, view: 'bim', tab: 'rab', tabs: new Set(['rab']), prefs: {}, panelView: false,
    has: (cmd) => offered.has(bimOp(cmd).op),
  };
  const send = bimItems.find((it) => it.cmd.a === 'bim:send');
  const cut = bimItems.find((it) => it.cmd.a === 'bim:cut');
  assert.deepEqual(itemState(send, s), { disabled: false, on: false, why: '' });
  assert.deepEqual(itemState(cut, s), { disabled: true, on: false, why: 'Daftar potong besi belum tersedia di versi ini.' });
  assert.equal(itemState(send, { ...s, ready: false, tabs: null }).why, NEEDS_OPEN, 'without a project that reason comes first');
});
