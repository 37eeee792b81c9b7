// Imports every tab view; each registers itself in the tab registry (see registry.js).
// Add one import line per tab.
import './settings.js';
import './rab.js';
import './ahsp.js';
import '../view/project-content.js';
import './volume.js';
import '../view/kalk-dialog.js';
import './hsd.js';
import './rekap.js';
import './cover.js';
import './laporan.js';
import '../export/buttons.js';
import './needs.js';
import './buy.js';
import './bq.js';
import './tkdn.js';
import '../view/plan-svc.js';
import './jad.js';
import './aman.js';
import './rev.js';
import './ter.js';
import './mon.js';
import '../view/smkk-dialog.js';
import '../view/sewa-panel.js';
import './lh.js';
import '../import/install.js';
import '../nav/nav-page.js';
