// A project made from an IFC model in one flow ("Dari model IFC (BIM)" on the start page): the new
// project opens on the BIM view and reads a model, and a guide bar over the work area leads on
// through the BOQ groups, "Kirim ke RAB", the automatic prices at a location and the total. The bar
// only runs the ribbon's own commands; closing it, or a reading that failed or was cancelled,
// leaves the project as it is, empty or not.

import { act, go, bimOp, IFC_IMPORT } from '../ribbon.js';
import { esc, rp } from './format.js';
import { flowFacts, flowSteps } from './flow-steps.js';

const FLOW_TITLE = 'Dari model IFC ke RAB';

const STEP_CMD = {
  model: IFC_IMPORT,
  boq: go('bim'),
  send: act('bim:send'),
  price: act('hsdAuto'),
  total: go('rab'),
};

const stem = (file) => String(file || '').replace(/\.[^.]*$/, '');

export function installFlow(app) {
  const { doc, st } = app;
  const bar = doc.getElementById('flowBar');
  const work = doc.getElementById('work');
  let drawn = '';

  function hide() {
    bar.hidden = true;
    bar.replaceChildren();
    drawn = '';
    work.classList.remove('flowing');
  }

  // A project that is still called what it was called when the flow began takes the model's name.
  function nameAfterModel(trx) {
    const f = st.flow;
    const m = app.mods.bim?.state?.model;
    if (f.named || !m) return;
    f.named = true;
    const name = String(m.project || '').trim() || stem(m.file);
    if (name && trx.project().proyek === f.name0) trx.setProject({ proyek: name });
  }

  app.drawFlow = () => {
    const trx = app.trx();
    if (!st.flow || !st.info || !trx) {
      hide();
      return;
    }
    nameAfterModel(trx);
    const facts = flowFacts(app.mods.bim, trx);
    const { steps, now } = flowSteps(facts);
    const total = facts.sent ? `<span class="ftot">Total RAB <b data-flow-total>${esc(rp(facts.total))}</b></span>` : '';
    const html = `<b class="fttl">${esc(FLOW_TITLE)}</b><ol>${steps.map((s, i) => {
      const cls = s.done ? 'done' : i === now ? 'now' : '';
      const cmd = STEP_CMD[s.id];
      const missing = bimOp(cmd) && !app.hasModuleOp(cmd) ? `${s.label} belum tersedia di versi ini.` : '';
      const why = !s.ready || missing ? ' disabled' : '';
      const sample = s.id === 'model' && !s.done
        ? `<button type="button" class="fsm" data-flow-sample${why}>Model contoh</button>` : '';
      const name = esc(s.note ? `${s.label}: ${s.note}` : s.label);
      return `<li class="${cls}"${i === now ? ' aria-current="step"' : ''}><button type="button" data-step="${s.id}" aria-label="${name}" title="${missing ? esc(missing) : name}"${why}>
<span class="fno" aria-hidden="true">${s.done ? '✓' : i + 1}</span><span class="fl">${esc(i === now ? s.label : s.short)}</span>${s.note ? `<small>${esc(s.note)}</small>` : ''}</button>${sample}</li>`;
    }).join('')}</ol>${total}<button type="button" class="fx" data-flow-close aria-label="Tutup panduan" title="Tutup panduan">×</button>`;
    // The bar is drawn again only when it changed, and keeps the focus on the same button.
    if (html !== drawn) {
      const focused = bar.contains(doc.activeElement) ? doc.activeElement.dataset.step : null;
      bar.innerHTML = html;
      drawn = html;
      if (focused) bar.querySelector(`[data-step="${focused}"]`)?.focus();
    }
    bar.hidden = false;
    work.classList.add('flowing');
  };

  /**
   * Runs an action of the bar and follows it (a reading of the model says so while it runs); the
   * bar is drawn again when it ends.
   */
  async function step(run) {
    const p = Promise.resolve().then(run);
    const follow = setInterval(app.drawFlow, 500);
    try {
      await p;
    } catch (e) {
      app.svc.toast(e && typeof e.message === 'string' ? e.message : String(e), 'err');
    } finally {
      clearInterval(follow);
      app.drawFlow();
      app.propsSoon();
    }
  }

  bar.addEventListener('click', (e) => {
    if (e.target.closest('[data-flow-close]')) {
      app.flow.end();
      return;
    }
    if (e.target.closest('[data-flow-sample]')) {
      step(() => {
        app.showView('bim');
        return app.mods.bim.importIfc({ sample: true });
      });
      return;
    }
    const b = e.target.closest('[data-step]');
    if (b) step(() => app.exec(STEP_CMD[b.dataset.step]));
  });

  app.flow = {
    /** Starts the flow on the project just made: the BIM view, and the import of a model. */
    start() {
      const trx = app.trx();
      if (!trx) return undefined;
      st.flow = { name0: trx.project().proyek, named: false };
      return step(() => app.exec(IFC_IMPORT));
    },
    end() {
      st.flow = null;
      hide();
    },
  };
}
