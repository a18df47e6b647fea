<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Columns</name>
    <message>
        <source>Name +</source>
        <translation>Name +</translation>
    </message>
    <message>
        <source>Size +</source>
        <translation>Größe +</translation>
    </message>
    <message>
        <source>Modified +</source>
        <translation>Geändert +</translation>
    </message>
    <message>
        <source>Name -</source>
        <translation>Name -</translation>
    </message>
    <message>
        <source>Size -</source>
        <translation>Größe -</translation>
    </message>
    <message>
        <source>Modified -</source>
        <translation>Geändert -</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>ErrorHandler</name>
    <message>
        <source>Unknown error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>done</source>
        <translation>ausgeführt</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>rückgängig gemacht</translation>
    </message>
    <message>
        <source>partly undone</source>
        <translation>teilweise rückgängig gemacht</translation>
    </message>
    <message>
        <source>cannot be undone</source>
        <translation>nicht rückgängig zu machen</translation>
    </message>
    <message>
        <source>cancelled after %1 of %2</source>
        <translation>abgebrochen nach %1 von %2</translation>
    </message>
    <message>
        <source>interrupted after %1 of %2</source>
        <translation>unterbrochen nach %1 von %2</translation>
    </message>
    <message>
        <source>failed after %1 of %2</source>
        <translation>fehlgeschlagen nach %1 von %2</translation>
    </message>
    <message>
        <source>ended without a record</source>
        <translation>ohne Abschlussvermerk beendet</translation>
    </message>
    <message>
        <source>cancelled after %1 of %2, cannot be undone</source>
        <translation>abgebrochen nach %1 von %2, nicht rückgängig zu machen</translation>
    </message>
    <message>
        <source>interrupted after %1 of %2, cannot be undone</source>
        <translation>unterbrochen nach %1 von %2, nicht rückgängig zu machen</translation>
    </message>
    <message>
        <source>failed after %1 of %2, cannot be undone</source>
        <translation>fehlgeschlagen nach %1 von %2, nicht rückgängig zu machen</translation>
    </message>
    <message>
        <source>ended without a record, cannot be undone</source>
        <translation>ohne Abschlussvermerk beendet, nicht rückgängig zu machen</translation>
    </message>
    <message>
        <source>unreadable journal</source>
        <translation>Protokoll unlesbar</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Are you sure to rename selected files?</source>
        <translation>Sollen die ausgewählten Dateien wirklich umbenannt werden?</translation>
    </message>
    <message>
        <source>Are you sure to rename selected files in %1?</source>
        <translation>Sollen die ausgewählten Dateien in %1 wirklich umbenannt werden?</translation>
    </message>
    <message>
        <source>%1 selected entry is in conflict, so nothing was renamed:</source>
        <translation>%1 ausgewählter Eintrag steht im Konflikt, daher wurde nichts umbenannt:</translation>
    </message>
    <message>
        <source>%1 selected entries are in conflict, so nothing was renamed:</source>
        <translation>%1 ausgewählte Einträge stehen im Konflikt, daher wurde nichts umbenannt:</translation>
    </message>
    <message>
        <source>%1 to %2: %3</source>
        <translation>%1 zu %2: %3</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>und %1 weitere.</translation>
    </message>
    <message>
        <source>%1 selected entry waits for the values of its file, so nothing was renamed.</source>
        <translation>%1 ausgewählter Eintrag wartet auf die Werte seiner Datei, daher wurde nichts umbenannt.</translation>
    </message>
    <message>
        <source>%1 selected entries wait for the values of its file, so nothing was renamed.</source>
        <translation>%1 ausgewählte Einträge warten auf die Werte ihrer Dateien, daher wurde nichts umbenannt.</translation>
    </message>
    <message>
        <source>Undo the last run in %1? %2 entries get their old names back.</source>
        <translation>Den letzten Lauf in %1 rückgängig machen? %2 Einträge erhalten ihre alten Namen zurück.</translation>
    </message>
    <message>
        <source>Undo the run in %1? %2 entries get their old names back.</source>
        <translation>Den Lauf in %1 rückgängig machen? %2 Einträge erhalten ihre alten Namen zurück.</translation>
    </message>
    <message>
        <source>The last run in %1 was undone already.</source>
        <translation>Der letzte Lauf in %1 wurde bereits rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The run in %1 was undone already.</source>
        <translation>Der Lauf in %1 wurde bereits rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The text has %1 lines for %2 entries.</source>
        <translation>Der Text hat %1 Zeilen für %2 Einträge.</translation>
    </message>
    <message>
        <source>The text has %1 lines for %2 entry.</source>
        <translation>Der Text hat %1 Zeilen für %2 Eintrag.</translation>
    </message>
    <message>
        <source>The text has %1 line for %2 entries.</source>
        <translation>Der Text hat %1 Zeile für %2 Einträge.</translation>
    </message>
    <message>
        <source>The text has %1 line for %2 entry.</source>
        <translation>Der Text hat %1 Zeile für %2 Eintrag.</translation>
    </message>
    <message>
        <source>Line %1 is empty.</source>
        <translation>Zeile %1 ist leer.</translation>
    </message>
    <message>
        <source>Line %1 holds &quot;/&quot;.</source>
        <translation>Zeile %1 enthält „/“.</translation>
    </message>
    <message>
        <source>Cannot enter the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner „%1“ lässt sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <source>Could not write the journal of this run in %1 (%2).</source>
        <translation>Das Protokoll dieses Laufs ließ sich nicht in %1 schreiben (%2).</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2.</source>
        <translation>%1 ließ sich nicht in %2 umbenennen.</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2. %3.</source>
        <translation>%1 ließ sich nicht in %2 umbenennen. %3.</translation>
    </message>
    <message>
        <source>Could not update %1 date to now.</source>
        <translation>Das Datum von %1 ließ sich nicht auf jetzt setzen.</translation>
    </message>
    <message>
        <source>Could not read the journal %1 (%2).</source>
        <translation>Das Protokoll %1 ließ sich nicht lesen (%2).</translation>
    </message>
    <message>
        <source>The journal %1 is damaged; Undo changes nothing.</source>
        <translation>Das Protokoll %1 ist beschädigt; Rückgängig ändert nichts.</translation>
    </message>
    <message>
        <source>Could not mark the journal %1 undone (%2).</source>
        <translation>Das Protokoll %1 ließ sich nicht als rückgängig gemacht markieren (%2).</translation>
    </message>
    <message>
        <source>The folder %1 of the last run is no longer there.</source>
        <translation>Der Ordner %1 des letzten Laufs ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>There is no preset named &apos;%1&apos;.</source>
        <translation>Es gibt kein Preset namens „%1“.</translation>
    </message>
    <message>
        <source>A preset name must be 1 to %1 characters long.</source>
        <translation>Ein Preset-Name muss 1 bis %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>A preset name cannot hold &quot;/&quot;.</source>
        <translation>Ein Preset-Name darf kein „/“ enthalten.</translation>
    </message>
    <message>
        <source>A preset name cannot hold a NUL character.</source>
        <translation>Ein Preset-Name darf kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>A preset name cannot be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Ein Preset-Name darf nicht „.“ oder „..“ sein.</translation>
    </message>
    <message>
        <source>a date format after &quot;:&quot; is empty</source>
        <translation>ein Datumsformat nach „:“ ist leer</translation>
    </message>
    <message>
        <source>a date format ends in a lone &quot;%&quot; (write &quot;%%&quot; for a percent sign)</source>
        <translation>ein Datumsformat endet auf ein einzelnes „%“ (für ein Prozentzeichen „%%“ schreiben)</translation>
    </message>
    <message>
        <source>%1 is not a supported date conversion; use %Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T or %%</source>
        <translation>%1 ist keine unterstützte Datumsumwandlung; möglich sind %Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T und %%</translation>
    </message>
    <message>
        <source>the width of {%1:N} is a digit from 1 to 9, not %2</source>
        <translation>die Breite von {%1:N} ist eine Ziffer von 1 bis 9, nicht %2</translation>
    </message>
    <message>
        <source>unknown field %1</source>
        <translation>unbekanntes Feld %1</translation>
    </message>
    <message>
        <source>unknown field %1: did you mean %2?</source>
        <translation>unbekanntes Feld %1: war %2 gemeint?</translation>
    </message>
    <message>
        <source>{%1} takes no format</source>
        <translation>{%1} nimmt kein Format an</translation>
    </message>
    <message>
        <source>a &quot;}&quot; without its &quot;{&quot; (write &quot;}}&quot; for a brace)</source>
        <translation>ein „}“ ohne sein „{“ (für eine Klammer „}}“ schreiben)</translation>
    </message>
    <message>
        <source>%1 has no closing &quot;}&quot; (write &quot;{{&quot; for a brace)</source>
        <translation>%1 hat kein schließendes „}“ (für eine Klammer „{{“ schreiben)</translation>
    </message>
    <message>
        <source>The folder is still being listed, so nothing was renamed.</source>
        <translation>Der Ordner wird noch aufgelistet, daher wurde nichts umbenannt.</translation>
    </message>
    <message>
        <source>Rename anyway?</source>
        <translation>Trotzdem umbenennen?</translation>
    </message>
    <message>
        <source>The folder changed since it was listed.</source>
        <translation>Der Ordner hat sich geändert, seit er aufgelistet wurde.</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2. Its folder %3 is gone or is no longer the folder listed.</source>
        <translation>%1 ließ sich nicht in %2 umbenennen. Sein Ordner %3 ist nicht mehr da oder nicht mehr der aufgelistete Ordner.</translation>
    </message>
    <message>
        <source>The file system of %1 (%2) cannot rename without the risk of replacing a file: a file that another program creates under a new name while the run goes on would be overwritten.</source>
        <translation>Das Dateisystem von %1 (%2) kann nicht umbenennen, ohne eine Datei womöglich zu ersetzen: Eine Datei, die ein anderes Programm während des Laufs unter einem neuen Namen anlegt, würde überschrieben.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: it is not yours. Move it away, or make it yours with chown.</source>
        <translation>Quorvel vertraut %1 nicht: es gehört nicht Ihnen. Verschieben Sie es, oder übernehmen Sie es mit chown.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: others may write to it. Run chmod go-w %1.</source>
        <translation>Quorvel vertraut %1 nicht: andere dürfen hineinschreiben. Führen Sie chmod go-w %1 aus.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: it is a symbolic link. Put a folder there.</source>
        <translation>Quorvel vertraut %1 nicht: es ist ein symbolischer Link. Legen Sie dort einen Ordner an.</translation>
    </message>
    <message>
        <source>Could not read the journal folder %1 (%2).</source>
        <translation>Der Protokollordner %1 ließ sich nicht lesen (%2).</translation>
    </message>
    <message>
        <source>The journal of this run would hold more than %1 bytes; rename fewer entries at a time.</source>
        <translation>Das Protokoll dieses Laufs würde mehr als %1 Bytes umfassen; benennen Sie weniger Einträge auf einmal um.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: it is a symbolic link, not a journal. Remove it.</source>
        <translation>Quorvel vertraut %1 nicht: es ist ein symbolischer Link, kein Protokoll. Entfernen Sie ihn.</translation>
    </message>
    <message>
        <source>Quorvel does not read %1: it is no regular file, not a journal. Remove it.</source>
        <translation>Quorvel liest %1 nicht: es ist keine gewöhnliche Datei und kein Protokoll. Entfernen Sie es.</translation>
    </message>
    <message>
        <source>Quorvel does not read %1: it holds more than %2 bytes.</source>
        <translation>Quorvel liest %1 nicht: es umfasst mehr als %2 Bytes.</translation>
    </message>
    <message>
        <source>%1 entry will be renamed.</source>
        <translation>%1 Eintrag wird umbenannt.</translation>
    </message>
    <message>
        <source>%1 entries will be renamed.</source>
        <translation>%1 Einträge werden umbenannt.</translation>
    </message>
    <message>
        <source>%1 entry will be renamed, %2 stamped.</source>
        <translation>%1 Eintrag wird umbenannt, %2 mit der Zeit des Laufs versehen.</translation>
    </message>
    <message>
        <source>%1 entries will be renamed, %2 stamped.</source>
        <translation>%1 Einträge werden umbenannt, %2 mit der Zeit des Laufs versehen.</translation>
    </message>
    <message>
        <source>the level of {%1:N} is a number from 1 to 99, not %2</source>
        <translation>die Ebene von {%1:N} ist eine Zahl von 1 bis 99, nicht %2</translation>
    </message>
    <message>
        <source>1 folder could not be read: %1</source>
        <translation>1 Ordner konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 folders could not be read, the first: %2</source>
        <translation>%1 Ordner konnten nicht gelesen werden, der erste: %2</translation>
    </message>
</context>
<context>
    <name>Modes</name>
    <message>
        <source>[no change]</source>
        <translation>[keine Änderung]</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Infix</source>
        <translation>Infix</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Left Trim</source>
        <translation>Links kürzen</translation>
    </message>
    <message>
        <source>Right Trim</source>
        <translation>Rechts kürzen</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Tauschen</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Upper Case</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>Lower Case</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Proper Case</source>
        <translation>Wortanfänge groß</translation>
    </message>
    <message>
        <source>Find and Replace</source>
        <translation>Suchen und Ersetzen</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Name Prefix</source>
        <translation>Name: Präfix</translation>
    </message>
    <message>
        <source>Name Suffix</source>
        <translation>Name: Suffix</translation>
    </message>
    <message>
        <source>Name Replace</source>
        <translation>Name: Ersetzen</translation>
    </message>
    <message>
        <source>Extension Prefix</source>
        <translation>Endung: Präfix</translation>
    </message>
    <message>
        <source>Extension Suffix</source>
        <translation>Endung: Suffix</translation>
    </message>
    <message>
        <source>Extension Replace</source>
        <translation>Endung: Ersetzen</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>damaged or truncated audio file</source>
        <translation>beschädigte oder unvollständige Audiodatei</translation>
    </message>
    <message>
        <source>a symbolic link: its target is not read</source>
        <translation>ein symbolischer Link: sein Ziel wird nicht gelesen</translation>
    </message>
    <message>
        <source>the readers of photos, songs and videos are missing</source>
        <translation>die Leser für Fotos, Lieder und Videos fehlen</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>no width in this file</source>
        <translation>keine Breite in dieser Datei</translation>
    </message>
    <message>
        <source>no height in this file</source>
        <translation>keine Höhe in dieser Datei</translation>
    </message>
    <message>
        <source>no artist tag</source>
        <translation>kein Interpret-Tag</translation>
    </message>
    <message>
        <source>no album tag</source>
        <translation>kein Album-Tag</translation>
    </message>
    <message>
        <source>no title tag</source>
        <translation>kein Titel-Tag</translation>
    </message>
    <message>
        <source>no genre tag</source>
        <translation>kein Genre-Tag</translation>
    </message>
    <message>
        <source>no year tag</source>
        <translation>kein Jahr-Tag</translation>
    </message>
    <message>
        <source>no track number tag</source>
        <translation>kein Titelnummer-Tag</translation>
    </message>
    <message>
        <source>no disc number tag</source>
        <translation>kein CD-Nummer-Tag</translation>
    </message>
    <message>
        <source>no date taken in this file</source>
        <translation>kein Aufnahmedatum in dieser Datei</translation>
    </message>
    <message>
        <source>no modified time for this file</source>
        <translation>keine Änderungszeit für diese Datei</translation>
    </message>
    <message>
        <source>the date is out of range</source>
        <translation>das Datum liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>no camera in this file</source>
        <translation>keine Kamera in dieser Datei</translation>
    </message>
    <message>
        <source>date taken (EXIF)</source>
        <translation>Aufnahmedatum (EXIF)</translation>
    </message>
    <message>
        <source>creation time (video)</source>
        <translation>Erstellungszeit (Video)</translation>
    </message>
    <message>
        <source>modified time</source>
        <translation>Änderungszeit</translation>
    </message>
    <message>
        <source>taken by an existing file</source>
        <translation>von einer vorhandenen Datei belegt</translation>
    </message>
    <message>
        <source>the same new name as another entry</source>
        <translation>derselbe neue Name wie bei einem anderen Eintrag</translation>
    </message>
    <message>
        <source>listed twice</source>
        <translation>doppelt aufgeführt</translation>
    </message>
    <message>
        <source>not a valid name</source>
        <translation>kein gültiger Name</translation>
    </message>
    <message>
        <source>no value for the pattern</source>
        <translation>kein Wert für das Muster</translation>
    </message>
    <message>
        <source>its old name is taken</source>
        <translation>sein alter Name ist belegt</translation>
    </message>
    <message>
        <source>an entry it changed names with could not get its old name back</source>
        <translation>ein Eintrag, mit dem er den Namen getauscht hat, konnte seinen alten Namen nicht zurückerhalten</translation>
    </message>
    <message>
        <source>it was renamed, moved or deleted since the run</source>
        <translation>er wurde seit dem Lauf umbenannt, verschoben oder gelöscht</translation>
    </message>
    <message>
        <source>its folder is gone or is another one since the run</source>
        <translation>sein Ordner ist seit dem Lauf nicht mehr da oder ein anderer</translation>
    </message>
    <message>
        <source>changed since it was listed</source>
        <translation>seit der Auflistung geändert</translation>
    </message>
    <message>
        <source>no folder that many levels up</source>
        <translation>kein Ordner so viele Ebenen höher</translation>
    </message>
</context>
<context>
    <name>PatternFields</name>
    <message>
        <source>the name part as listed</source>
        <translation>der Namensteil wie aufgelistet</translation>
    </message>
    <message>
        <source>the extension without its dot</source>
        <translation>die Erweiterung ohne ihren Punkt</translation>
    </message>
    <message>
        <source>the date taken, else the modified time; {date:%Y-%m-%d_%H%M%S} gives a format</source>
        <translation>das Aufnahmedatum, sonst die Änderungszeit; {date:%Y-%m-%d_%H%M%S} gibt ein Format an</translation>
    </message>
    <message>
        <source>the date a photo or a video was taken, only</source>
        <translation>nur das Aufnahmedatum eines Fotos oder Videos</translation>
    </message>
    <message>
        <source>the modified time, only</source>
        <translation>nur die Änderungszeit</translation>
    </message>
    <message>
        <source>a photo&apos;s camera make and model</source>
        <translation>Kamerahersteller und -modell eines Fotos</translation>
    </message>
    <message>
        <source>a photo&apos;s or a video&apos;s width in pixels</source>
        <translation>die Breite eines Fotos oder Videos in Pixeln</translation>
    </message>
    <message>
        <source>a photo&apos;s or a video&apos;s height in pixels</source>
        <translation>die Höhe eines Fotos oder Videos in Pixeln</translation>
    </message>
    <message>
        <source>a song&apos;s artist tag</source>
        <translation>das Interpret-Tag eines Titels</translation>
    </message>
    <message>
        <source>a song&apos;s album tag</source>
        <translation>das Album-Tag eines Titels</translation>
    </message>
    <message>
        <source>a song&apos;s title tag</source>
        <translation>das Titel-Tag eines Titels</translation>
    </message>
    <message>
        <source>a song&apos;s genre tag</source>
        <translation>das Genre-Tag eines Titels</translation>
    </message>
    <message>
        <source>a song&apos;s year tag</source>
        <translation>das Jahr-Tag eines Titels</translation>
    </message>
    <message>
        <source>a song&apos;s track number; {track:2} pads it with zeros</source>
        <translation>die Titelnummer; {track:2} füllt sie mit Nullen auf</translation>
    </message>
    <message>
        <source>a song&apos;s disc number; {disc:2} pads it with zeros</source>
        <translation>die CD-Nummer; {disc:2} füllt sie mit Nullen auf</translation>
    </message>
    <message>
        <source>the name of the folder holding the entry; {parent:2} the folder above it</source>
        <translation>der Name des Ordners, der den Eintrag enthält; {parent:2} der Ordner darüber</translation>
    </message>
</context>
<context>
    <name>TEditNamesDialog</name>
    <message>
        <source>Edit Names as Text</source>
        <translation>Namen als Text bearbeiten</translation>
    </message>
    <message>
        <source>Left as they are, as their names hold a line break: %1</source>
        <translation>Unverändert gelassen, da ihre Namen einen Zeilenumbruch enthalten: %1</translation>
    </message>
    <message>
        <source>&amp;Names:</source>
        <translation>&amp;Namen:</translation>
    </message>
    <message>
        <source>Ne&amp;w names, one a line:</source>
        <translation>Ne&amp;ue Namen, einer pro Zeile:</translation>
    </message>
</context>
<context>
    <name>TFieldMenuButton</name>
    <message>
        <source>Insert a field</source>
        <translation>Feld einfügen</translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation>Felder:</translation>
    </message>
</context>
<context>
    <name>TFolderControls</name>
    <message numerus="yes">
        <source>Entries given: %n</source>
        <translation>
            <numerusform>%n Eintrag übergeben</numerusform>
            <numerusform>%n Einträge übergeben</numerusform>
        </translation>
    </message>
    <message>
        <source>Look &amp;in:</source>
        <translation>&amp;Suchen in:</translation>
    </message>
    <message>
        <source>File mas&amp;ks:</source>
        <translation>Datei&amp;masken:</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Application Data</source>
        <translation>Anwendungsdaten</translation>
    </message>
    <message>
        <source>Temporary</source>
        <translation>Temporär</translation>
    </message>
    <message>
        <source>Look in</source>
        <translation>Suchen in</translation>
    </message>
    <message>
        <source>Special folders</source>
        <translation>Besondere Ordner</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Go to Folder...</source>
        <translation>Gehe zu Ordner...</translation>
    </message>
</context>
<context>
    <name>TFormQuorvel</name>
    <message>
        <source>&amp;Files:</source>
        <translation>&amp;Dateien:</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Quorvel developers</source>
        <translation>Copyright © 2026 die Quorvel-Entwickler</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Go To</source>
        <translation>Gehe zu</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run</source>
        <translation>Letzten Lauf &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Focused entry: entries: selected entries</source>
        <translation>Eintrag mit Fokus: Einträge: ausgewählte Einträge</translation>
    </message>
    <message>
        <source>Mass files renamer utility.</source>
        <translation>Werkzeug zum Umbenennen vieler Dateien.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The journal of the run was cut short: %1 of its steps could not be read.
</source>
        <translation>Das Protokoll des Laufs ist unvollständig: %1 seiner Schritte ließen sich nicht lesen.
</translation>
    </message>
    <message>
        <source>%1 entries did not get their old names back:</source>
        <translation>%1 Einträge haben ihre alten Namen nicht zurückerhalten:</translation>
    </message>
    <message>
        <source>
%1 to %2: %3</source>
        <translation>
%1 zu %2: %3</translation>
    </message>
    <message>
        <source>
and %1 more.</source>
        <translation>
und %1 weitere.</translation>
    </message>
    <message>
        <source>There is no run to undo.</source>
        <translation>Es gibt keinen Lauf, der rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Edit &amp;New Name</source>
        <translation>&amp;Neuen Namen bearbeiten</translation>
    </message>
    <message>
        <source>Edit Names as &amp;Text...</source>
        <translation>Namen als &amp;Text bearbeiten …</translation>
    </message>
    <message>
        <source>&amp;Clear Hand Edits</source>
        <translation>Von Hand gegebene Namen ver&amp;werfen</translation>
    </message>
    <message>
        <source>The list was refilled: the names of %1 entries edited by hand were dropped.</source>
        <translation>Die Liste wurde neu gefüllt: Die von Hand gegebenen Namen von %1 Einträgen wurden verworfen.</translation>
    </message>
    <message>
        <source>Undo &amp;History...</source>
        <translation>Rückgängig-&amp;Verlauf …</translation>
    </message>
    <message>
        <source>Save Rules as Preset</source>
        <translation>Regeln als Preset speichern</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Name des Presets:</translation>
    </message>
    <message>
        <source>Replace the preset &apos;%1&apos; with the rules shown now?</source>
        <translation>Das Preset „%1“ durch die angezeigten Regeln ersetzen?</translation>
    </message>
    <message>
        <source>Delete the preset &apos;%1&apos;?</source>
        <translation>Das Preset „%1“ löschen?</translation>
    </message>
    <message>
        <source>Cannot open:
%1</source>
        <translation>Lässt sich nicht öffnen:
%1</translation>
    </message>
    <message numerus="yes">
        <source>Entries of other folders left out: %n. Quorvel renames within one folder at a time.</source>
        <translation>
            <numerusform>%n Eintrag aus einem anderen Ordner wurde ausgelassen: Quorvel benennt immer nur in einem Ordner um.</numerusform>
            <numerusform>%n Einträge aus anderen Ordnern wurden ausgelassen: Quorvel benennt immer nur in einem Ordner um.</numerusform>
        </translation>
    </message>
    <message>
        <source>Version %1, licensed under %2</source>
        <translation>Version %1, lizenziert unter %2</translation>
    </message>
    <message>
        <source>Go to Folder</source>
        <translation>Gehe zu Ordner</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>No entry matches &quot;%1&quot; (%2 entry hidden)</source>
        <translation>Kein Eintrag passt zu „%1“ (%2 Eintrag ausgeblendet)</translation>
    </message>
    <message>
        <source>No entry matches &quot;%1&quot; (%2 entries hidden)</source>
        <translation>Kein Eintrag passt zu „%1“ (%2 Einträge ausgeblendet)</translation>
    </message>
    <message>
        <source>&amp;Deselect Entries in Conflict</source>
        <translation>Einträge im &amp;Konflikt abwählen</translation>
    </message>
    <message>
        <source>%1 entry renamed</source>
        <translation>%1 Eintrag umbenannt</translation>
    </message>
    <message>
        <source>%1 entries renamed</source>
        <translation>%1 Einträge umbenannt</translation>
    </message>
</context>
<context>
    <name>TListEntriesModel</name>
    <message>
        <source>edited by hand</source>
        <translation>von Hand bearbeitet</translation>
    </message>
    <message>
        <source>New path: %1</source>
        <translation>Neuer Pfad: %1</translation>
    </message>
</context>
<context>
    <name>TPresetsButton</name>
    <message>
        <source>Prese&amp;ts</source>
        <translation>&amp;Presets</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>&amp;Save Rules as Preset...</source>
        <translation>Regeln als Preset &amp;speichern …</translation>
    </message>
    <message>
        <source>&amp;Delete Preset</source>
        <translation>Preset &amp;löschen</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Preset löschen</translation>
    </message>
    <message>
        <source>No presets saved</source>
        <translation>Keine Presets gespeichert</translation>
    </message>
</context>
<context>
    <name>TRuleBoxes</name>
    <message>
        <source>Na&amp;me</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source>&amp;Extension</source>
        <translation>&amp;Endung</translation>
    </message>
    <message>
        <source>V&amp;alue:</source>
        <translation>Wer&amp;t:</translation>
    </message>
    <message>
        <source>N&amp;umber</source>
        <translation>N&amp;ummer</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>St&amp;art:</translation>
    </message>
    <message>
        <source>In&amp;c:</source>
        <translation>Sch&amp;ritt:</translation>
    </message>
    <message>
        <source>&amp;Pad:</source>
        <translation>&amp;Länge:</translation>
    </message>
    <message>
        <source>Spe&amp;cial</source>
        <translation>Spe&amp;zial</translation>
    </message>
    <message>
        <source>Un&amp;derscores to spaces</source>
        <translation>Unterstric&amp;he → Leerzeichen</translation>
    </message>
    <message>
        <source>&amp;Remove duplicated spaces</source>
        <translation>Doppelte Leerz. ent&amp;fernen</translation>
    </message>
    <message>
        <source>Set date to now</source>
        <translation>Datum auf jetzt setzen</translation>
    </message>
    <message>
        <source>Name mode</source>
        <translation>Namensmodus</translation>
    </message>
    <message>
        <source>Name number</source>
        <translation>Namenszahl</translation>
    </message>
    <message>
        <source>Extension mode</source>
        <translation>Endungsmodus</translation>
    </message>
    <message>
        <source>Extension number</source>
        <translation>Endungszahl</translation>
    </message>
    <message>
        <source>Number mode</source>
        <translation>Nummernmodus</translation>
    </message>
    <message>
        <source>Name find text</source>
        <translation>Suchtext im Namen</translation>
    </message>
    <message>
        <source>Extension find text</source>
        <translation>Suchtext in der Endung</translation>
    </message>
    <message>
        <source>replace with</source>
        <translation>ersetzen durch</translation>
    </message>
    <message>
        <source>find, or /regex/</source>
        <translation>suchen, oder /Regex/</translation>
    </message>
    <message>
        <source>Number per f&amp;older</source>
        <translation>Nummer &amp;je Ordner</translation>
    </message>
</context>
<context>
    <name>TRunHistoryModel</name>
    <message>
        <source>When</source>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>TTreeLookControls</name>
    <message>
        <source>Include su&amp;b-folders</source>
        <translation>Mit Unter&amp;ordnern</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>Levels of sub-folders listed: 1 the folder&apos;s own sub-folders, all for every level</source>
        <translation>Ebenen der gelisteten Unterordner: 1 die eigenen Unterordner des Ordners, alle für jede Ebene</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>Dateien, Ordner</translation>
    </message>
    <message>
        <source>Files only</source>
        <translation>Nur Dateien</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Nur Ordner</translation>
    </message>
    <message>
        <source>Sub-folder depth</source>
        <translation>Tiefe der Unterordner</translation>
    </message>
    <message>
        <source>Entries listed</source>
        <translation>Gelistete Einträge</translation>
    </message>
</context>
<context>
    <name>TUndoHistoryDialog</name>
    <message>
        <source>Undo History</source>
        <translation>Rückgängig-Verlauf</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>&amp;Runs, the newest first:</source>
        <translation>&amp;Läufe, die neuesten zuerst:</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>Ordner ö&amp;ffnen</translation>
    </message>
</context>
</TS>
