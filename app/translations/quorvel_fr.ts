<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Columns</name>
    <message>
        <source>Name +</source>
        <translation>Nom +</translation>
    </message>
    <message>
        <source>Size +</source>
        <translation>Taille +</translation>
    </message>
    <message>
        <source>Modified +</source>
        <translation>Modifié +</translation>
    </message>
    <message>
        <source>Name -</source>
        <translation>Nom -</translation>
    </message>
    <message>
        <source>Size -</source>
        <translation>Taille -</translation>
    </message>
    <message>
        <source>Modified -</source>
        <translation>Modifié -</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
</context>
<context>
    <name>ErrorHandler</name>
    <message>
        <source>Unknown error.</source>
        <translation>Erreur inconnue.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>done</source>
        <translation>effectuée</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>annulée</translation>
    </message>
    <message>
        <source>partly undone</source>
        <translation>partiellement annulée</translation>
    </message>
    <message>
        <source>cannot be undone</source>
        <translation>impossible à annuler</translation>
    </message>
    <message>
        <source>cancelled after %1 of %2</source>
        <translation>annulé après %1 sur %2</translation>
    </message>
    <message>
        <source>interrupted after %1 of %2</source>
        <translation>interrompu après %1 sur %2</translation>
    </message>
    <message>
        <source>failed after %1 of %2</source>
        <translation>échoué après %1 sur %2</translation>
    </message>
    <message>
        <source>ended without a record</source>
        <translation>terminé sans enregistrement de fin</translation>
    </message>
    <message>
        <source>cancelled after %1 of %2, cannot be undone</source>
        <translation>annulé après %1 sur %2, impossible à annuler</translation>
    </message>
    <message>
        <source>interrupted after %1 of %2, cannot be undone</source>
        <translation>interrompu après %1 sur %2, impossible à annuler</translation>
    </message>
    <message>
        <source>failed after %1 of %2, cannot be undone</source>
        <translation>échoué après %1 sur %2, impossible à annuler</translation>
    </message>
    <message>
        <source>ended without a record, cannot be undone</source>
        <translation>terminé sans enregistrement de fin, impossible à annuler</translation>
    </message>
    <message>
        <source>unreadable journal</source>
        <translation>journal illisible</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Are you sure to rename selected files?</source>
        <translation>Voulez-vous vraiment renommer les fichiers sélectionnés&#xa0;?</translation>
    </message>
    <message>
        <source>Are you sure to rename selected files in %1?</source>
        <translation>Voulez-vous vraiment renommer les fichiers sélectionnés dans %1&#xa0;?</translation>
    </message>
    <message>
        <source>%1 selected entry is in conflict, so nothing was renamed:</source>
        <translation>%1 entrée sélectionnée est en conflit, rien n’a donc été renommé&#xa0;:</translation>
    </message>
    <message>
        <source>%1 selected entries are in conflict, so nothing was renamed:</source>
        <translation>%1 entrées sélectionnées sont en conflit, rien n’a donc été renommé&#xa0;:</translation>
    </message>
    <message>
        <source>%1 to %2: %3</source>
        <translation>%1 en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>et %1 de plus.</translation>
    </message>
    <message>
        <source>%1 selected entry waits for the values of its file, so nothing was renamed.</source>
        <translation>%1 entrée sélectionnée attend les valeurs de son fichier, rien n’a donc été renommé.</translation>
    </message>
    <message>
        <source>%1 selected entries wait for the values of its file, so nothing was renamed.</source>
        <translation>%1 entrées sélectionnées attendent les valeurs de leurs fichiers, rien n’a donc été renommé.</translation>
    </message>
    <message>
        <source>Undo the last run in %1? %2 entries get their old names back.</source>
        <translation>Annuler la dernière exécution dans %1&#xa0;? %2 entrées retrouvent leur ancien nom.</translation>
    </message>
    <message>
        <source>Undo the run in %1? %2 entries get their old names back.</source>
        <translation>Annuler l’exécution dans %1&#xa0;? %2 entrées retrouvent leur ancien nom.</translation>
    </message>
    <message>
        <source>The last run in %1 was undone already.</source>
        <translation>La dernière exécution dans %1 a déjà été annulée.</translation>
    </message>
    <message>
        <source>The run in %1 was undone already.</source>
        <translation>L’exécution dans %1 a déjà été annulée.</translation>
    </message>
    <message>
        <source>The text has %1 lines for %2 entries.</source>
        <translation>Le texte compte %1 lignes pour %2 entrées.</translation>
    </message>
    <message>
        <source>The text has %1 lines for %2 entry.</source>
        <translation>Le texte compte %1 lignes pour %2 entrée.</translation>
    </message>
    <message>
        <source>The text has %1 line for %2 entries.</source>
        <translation>Le texte compte %1 ligne pour %2 entrées.</translation>
    </message>
    <message>
        <source>The text has %1 line for %2 entry.</source>
        <translation>Le texte compte %1 ligne pour %2 entrée.</translation>
    </message>
    <message>
        <source>Line %1 is empty.</source>
        <translation>La ligne %1 est vide.</translation>
    </message>
    <message>
        <source>Line %1 holds &quot;/&quot;.</source>
        <translation>La ligne %1 contient «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>Cannot enter the folder &quot;%1&quot;: %2.</source>
        <translation>Impossible d’ouvrir le dossier «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Could not write the journal of this run in %1 (%2).</source>
        <translation>Impossible d’écrire le journal de cette exécution dans %1 (%2).</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2.</source>
        <translation>Impossible de renommer %1 en %2.</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2. %3.</source>
        <translation>Impossible de renommer %1 en %2. %3.</translation>
    </message>
    <message>
        <source>Could not update %1 date to now.</source>
        <translation>Impossible de mettre %1 à la date actuelle.</translation>
    </message>
    <message>
        <source>Could not read the journal %1 (%2).</source>
        <translation>Impossible de lire le journal %1 (%2).</translation>
    </message>
    <message>
        <source>The journal %1 is damaged; Undo changes nothing.</source>
        <translation>Le journal %1 est endommagé&#xa0;; l’annulation ne change rien.</translation>
    </message>
    <message>
        <source>Could not mark the journal %1 undone (%2).</source>
        <translation>Impossible de marquer le journal %1 comme annulé (%2).</translation>
    </message>
    <message>
        <source>The folder %1 of the last run is no longer there.</source>
        <translation>Le dossier %1 de la dernière exécution n’existe plus.</translation>
    </message>
    <message>
        <source>There is no preset named &apos;%1&apos;.</source>
        <translation>Il n’y a aucun profil nommé «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>A preset name must be 1 to %1 characters long.</source>
        <translation>Un nom de profil doit compter de 1 à %1 caractères.</translation>
    </message>
    <message>
        <source>A preset name cannot hold &quot;/&quot;.</source>
        <translation>Un nom de profil ne peut pas contenir «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>A preset name cannot hold a NUL character.</source>
        <translation>Un nom de profil ne peut pas contenir de caractère NUL.</translation>
    </message>
    <message>
        <source>A preset name cannot be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Un nom de profil ne peut pas être «&#xa0;.&#xa0;» ni «&#xa0;..&#xa0;».</translation>
    </message>
    <message>
        <source>a date format after &quot;:&quot; is empty</source>
        <translation>un format de date après «&#xa0;:&#xa0;» est vide</translation>
    </message>
    <message>
        <source>a date format ends in a lone &quot;%&quot; (write &quot;%%&quot; for a percent sign)</source>
        <translation>un format de date se termine par un «&#xa0;%&#xa0;» isolé (écrivez «&#xa0;%%&#xa0;» pour un signe pour cent)</translation>
    </message>
    <message>
        <source>%1 is not a supported date conversion; use %Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T or %%</source>
        <translation>%1 n’est pas une conversion de date prise en charge&#xa0;; utilisez %Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T ou %%</translation>
    </message>
    <message>
        <source>the width of {%1:N} is a digit from 1 to 9, not %2</source>
        <translation>la largeur de {%1:N} est un chiffre de 1 à 9, pas %2</translation>
    </message>
    <message>
        <source>unknown field %1</source>
        <translation>champ inconnu %1</translation>
    </message>
    <message>
        <source>unknown field %1: did you mean %2?</source>
        <translation>champ inconnu %1 : vouliez-vous dire %2 ?</translation>
    </message>
    <message>
        <source>{%1} takes no format</source>
        <translation>{%1} ne prend pas de format</translation>
    </message>
    <message>
        <source>a &quot;}&quot; without its &quot;{&quot; (write &quot;}}&quot; for a brace)</source>
        <translation>un «&#xa0;}&#xa0;» sans son «&#xa0;{&#xa0;» (écrivez «&#xa0;}}&#xa0;» pour une accolade)</translation>
    </message>
    <message>
        <source>%1 has no closing &quot;}&quot; (write &quot;{{&quot; for a brace)</source>
        <translation>%1 n’a pas de «&#xa0;}&#xa0;» fermant (écrivez «&#xa0;{{&#xa0;» pour une accolade)</translation>
    </message>
    <message>
        <source>The folder is still being listed, so nothing was renamed.</source>
        <translation>Le dossier est encore en cours de lecture, rien n’a donc été renommé.</translation>
    </message>
    <message>
        <source>Rename anyway?</source>
        <translation>Renommer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>The folder changed since it was listed.</source>
        <translation>Le dossier a changé depuis qu’il a été listé.</translation>
    </message>
    <message>
        <source>Could not rename %1 to %2. Its folder %3 is gone or is no longer the folder listed.</source>
        <translation>Impossible de renommer %1 en %2. Son dossier %3 n’existe plus ou n’est plus le dossier listé.</translation>
    </message>
    <message>
        <source>The file system of %1 (%2) cannot rename without the risk of replacing a file: a file that another program creates under a new name while the run goes on would be overwritten.</source>
        <translation>Le système de fichiers de %1 (%2) ne peut pas renommer sans risquer de remplacer un fichier&#xa0;: un fichier qu’un autre programme crée sous un nouveau nom pendant l’opération serait écrasé.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: it is not yours. Move it away, or make it yours with chown.</source>
        <translation>Quorvel ne fait pas confiance à %1 : il ne vous appartient pas. Déplacez-le, ou faites-le vôtre avec chown.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: others may write to it. Run chmod go-w %1.</source>
        <translation>Quorvel ne fait pas confiance à %1 : d’autres peuvent y écrire. Exécutez chmod go-w %1.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: it is a symbolic link. Put a folder there.</source>
        <translation>Quorvel ne fait pas confiance à %1 : c’est un lien symbolique. Mettez un dossier à sa place.</translation>
    </message>
    <message>
        <source>Could not read the journal folder %1 (%2).</source>
        <translation>Impossible de lire le dossier des journaux %1 (%2).</translation>
    </message>
    <message>
        <source>The journal of this run would hold more than %1 bytes; rename fewer entries at a time.</source>
        <translation>Le journal de cette exécution dépasserait %1 octets ; renommez moins d’entrées à la fois.</translation>
    </message>
    <message>
        <source>Quorvel does not trust %1: it is a symbolic link, not a journal. Remove it.</source>
        <translation>Quorvel ne fait pas confiance à %1 : c’est un lien symbolique, pas un journal. Supprimez-le.</translation>
    </message>
    <message>
        <source>Quorvel does not read %1: it is no regular file, not a journal. Remove it.</source>
        <translation>Quorvel ne lit pas %1 : ce n’est pas un fichier ordinaire ni un journal. Supprimez-le.</translation>
    </message>
    <message>
        <source>Quorvel does not read %1: it holds more than %2 bytes.</source>
        <translation>Quorvel ne lit pas %1 : il dépasse %2 octets.</translation>
    </message>
    <message>
        <source>%1 entry will be renamed.</source>
        <translation>%1 entrée sera renommée.</translation>
    </message>
    <message>
        <source>%1 entries will be renamed.</source>
        <translation>%1 entrées seront renommées.</translation>
    </message>
    <message>
        <source>%1 entry will be renamed, %2 stamped.</source>
        <translation>%1 entrée sera renommée, date de l’exécution posée sur %2.</translation>
    </message>
    <message>
        <source>%1 entries will be renamed, %2 stamped.</source>
        <translation>%1 entrées seront renommées, date de l’exécution posée sur %2.</translation>
    </message>
    <message>
        <source>the level of {%1:N} is a number from 1 to 99, not %2</source>
        <translation>le niveau de {%1:N} est un nombre de 1 à 99, pas %2</translation>
    </message>
    <message>
        <source>1 folder could not be read: %1</source>
        <translation>1 dossier n’a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 folders could not be read, the first: %2</source>
        <translation>%1 dossiers n’ont pas pu être lus, le premier&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Modes</name>
    <message>
        <source>[no change]</source>
        <translation>[inchangé]</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>Infix</source>
        <translation>Infixe</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Left Trim</source>
        <translation>Rogner à gauche</translation>
    </message>
    <message>
        <source>Right Trim</source>
        <translation>Rogner à droite</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Permuter</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Upper Case</source>
        <translation>Majuscules</translation>
    </message>
    <message>
        <source>Lower Case</source>
        <translation>Minuscules</translation>
    </message>
    <message>
        <source>Proper Case</source>
        <translation>Initiales en majuscule</translation>
    </message>
    <message>
        <source>Find and Replace</source>
        <translation>Rechercher et remplacer</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Name Prefix</source>
        <translation>Nom&#xa0;: préfixe</translation>
    </message>
    <message>
        <source>Name Suffix</source>
        <translation>Nom&#xa0;: suffixe</translation>
    </message>
    <message>
        <source>Name Replace</source>
        <translation>Nom&#xa0;: remplacer</translation>
    </message>
    <message>
        <source>Extension Prefix</source>
        <translation>Extension&#xa0;: préfixe</translation>
    </message>
    <message>
        <source>Extension Suffix</source>
        <translation>Extension&#xa0;: suffixe</translation>
    </message>
    <message>
        <source>Extension Replace</source>
        <translation>Extension&#xa0;: remplacer</translation>
    </message>
</context>
<context>
    <name>Notes</name>
    <message>
        <source>damaged or truncated audio file</source>
        <translation>fichier audio endommagé ou tronqué</translation>
    </message>
    <message>
        <source>a symbolic link: its target is not read</source>
        <translation>un lien symbolique&#xa0;: sa cible n’est pas lue</translation>
    </message>
    <message>
        <source>the readers of photos, songs and videos are missing</source>
        <translation>les lecteurs de photos, de morceaux et de vidéos sont absents</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>no width in this file</source>
        <translation>pas de largeur dans ce fichier</translation>
    </message>
    <message>
        <source>no height in this file</source>
        <translation>pas de hauteur dans ce fichier</translation>
    </message>
    <message>
        <source>no artist tag</source>
        <translation>pas de balise artiste</translation>
    </message>
    <message>
        <source>no album tag</source>
        <translation>pas de balise album</translation>
    </message>
    <message>
        <source>no title tag</source>
        <translation>pas de balise titre</translation>
    </message>
    <message>
        <source>no genre tag</source>
        <translation>pas de balise genre</translation>
    </message>
    <message>
        <source>no year tag</source>
        <translation>pas de balise année</translation>
    </message>
    <message>
        <source>no track number tag</source>
        <translation>pas de balise numéro de piste</translation>
    </message>
    <message>
        <source>no disc number tag</source>
        <translation>pas de balise numéro de disque</translation>
    </message>
    <message>
        <source>no date taken in this file</source>
        <translation>pas de date de prise de vue dans ce fichier</translation>
    </message>
    <message>
        <source>no modified time for this file</source>
        <translation>pas de date de modification pour ce fichier</translation>
    </message>
    <message>
        <source>the date is out of range</source>
        <translation>la date est hors limites</translation>
    </message>
    <message>
        <source>no camera in this file</source>
        <translation>pas d’appareil photo dans ce fichier</translation>
    </message>
    <message>
        <source>date taken (EXIF)</source>
        <translation>date de prise de vue (EXIF)</translation>
    </message>
    <message>
        <source>creation time (video)</source>
        <translation>date de création (vidéo)</translation>
    </message>
    <message>
        <source>modified time</source>
        <translation>date de modification</translation>
    </message>
    <message>
        <source>taken by an existing file</source>
        <translation>pris par un fichier existant</translation>
    </message>
    <message>
        <source>the same new name as another entry</source>
        <translation>le même nouveau nom qu’une autre entrée</translation>
    </message>
    <message>
        <source>listed twice</source>
        <translation>listé deux fois</translation>
    </message>
    <message>
        <source>not a valid name</source>
        <translation>pas un nom valide</translation>
    </message>
    <message>
        <source>no value for the pattern</source>
        <translation>pas de valeur pour le modèle</translation>
    </message>
    <message>
        <source>its old name is taken</source>
        <translation>son ancien nom est pris</translation>
    </message>
    <message>
        <source>an entry it changed names with could not get its old name back</source>
        <translation>une entrée avec laquelle il a échangé son nom n’a pas pu retrouver son ancien nom</translation>
    </message>
    <message>
        <source>it was renamed, moved or deleted since the run</source>
        <translation>il a été renommé, déplacé ou supprimé depuis l’exécution</translation>
    </message>
    <message>
        <source>its folder is gone or is another one since the run</source>
        <translation>son dossier n’existe plus ou en est un autre depuis l’exécution</translation>
    </message>
    <message>
        <source>changed since it was listed</source>
        <translation>modifié depuis qu’il a été listé</translation>
    </message>
    <message>
        <source>no folder that many levels up</source>
        <translation>aucun dossier à autant de niveaux au-dessus</translation>
    </message>
</context>
<context>
    <name>PatternFields</name>
    <message>
        <source>the name part as listed</source>
        <translation>la partie nom telle que listée</translation>
    </message>
    <message>
        <source>the extension without its dot</source>
        <translation>l’extension sans son point</translation>
    </message>
    <message>
        <source>the date taken, else the modified time; {date:%Y-%m-%d_%H%M%S} gives a format</source>
        <translation>la date de prise de vue, sinon la date de modification&#xa0;; {date:%Y-%m-%d_%H%M%S} donne un format</translation>
    </message>
    <message>
        <source>the date a photo or a video was taken, only</source>
        <translation>la date de prise de vue d’une photo ou d’une vidéo, seule</translation>
    </message>
    <message>
        <source>the modified time, only</source>
        <translation>la date de modification, seule</translation>
    </message>
    <message>
        <source>a photo&apos;s camera make and model</source>
        <translation>la marque et le modèle de l’appareil d’une photo</translation>
    </message>
    <message>
        <source>a photo&apos;s or a video&apos;s width in pixels</source>
        <translation>la largeur d’une photo ou d’une vidéo en pixels</translation>
    </message>
    <message>
        <source>a photo&apos;s or a video&apos;s height in pixels</source>
        <translation>la hauteur d’une photo ou d’une vidéo en pixels</translation>
    </message>
    <message>
        <source>a song&apos;s artist tag</source>
        <translation>l’étiquette artiste d’un morceau</translation>
    </message>
    <message>
        <source>a song&apos;s album tag</source>
        <translation>l’étiquette album d’un morceau</translation>
    </message>
    <message>
        <source>a song&apos;s title tag</source>
        <translation>l’étiquette titre d’un morceau</translation>
    </message>
    <message>
        <source>a song&apos;s genre tag</source>
        <translation>l’étiquette genre d’un morceau</translation>
    </message>
    <message>
        <source>a song&apos;s year tag</source>
        <translation>l’étiquette année d’un morceau</translation>
    </message>
    <message>
        <source>a song&apos;s track number; {track:2} pads it with zeros</source>
        <translation>le numéro de piste d’un morceau&#xa0;; {track:2} le complète par des zéros</translation>
    </message>
    <message>
        <source>a song&apos;s disc number; {disc:2} pads it with zeros</source>
        <translation>le numéro de disque d’un morceau&#xa0;; {disc:2} le complète par des zéros</translation>
    </message>
    <message>
        <source>the name of the folder holding the entry; {parent:2} the folder above it</source>
        <translation>le nom du dossier qui contient l’entrée ; {parent:2} le dossier au-dessus</translation>
    </message>
</context>
<context>
    <name>TEditNamesDialog</name>
    <message>
        <source>Edit Names as Text</source>
        <translation>Modifier les noms en texte</translation>
    </message>
    <message>
        <source>Left as they are, as their names hold a line break: %1</source>
        <translation>Laissées telles quelles, car leur nom contient un saut de ligne&#xa0;: %1</translation>
    </message>
    <message>
        <source>&amp;Names:</source>
        <translation>&amp;Noms&#xa0;:</translation>
    </message>
    <message>
        <source>Ne&amp;w names, one a line:</source>
        <translation>Nou&amp;veaux noms, un par ligne&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TFieldMenuButton</name>
    <message>
        <source>Insert a field</source>
        <translation>Insérer un champ</translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation>Champs&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TFolderControls</name>
    <message numerus="yes">
        <source>Entries given: %n</source>
        <translation>
            <numerusform>%n entrée donnée</numerusform>
            <numerusform>%n entrées données</numerusform>
        </translation>
    </message>
    <message>
        <source>Look &amp;in:</source>
        <translation>C&amp;hercher dans&#xa0;:</translation>
    </message>
    <message>
        <source>File mas&amp;ks:</source>
        <translation>&amp;Masques de fichiers&#xa0;:</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Application Data</source>
        <translation>Données d’applications</translation>
    </message>
    <message>
        <source>Temporary</source>
        <translation>Temporaire</translation>
    </message>
    <message>
        <source>Look in</source>
        <translation>Chercher dans</translation>
    </message>
    <message>
        <source>Special folders</source>
        <translation>Dossiers spéciaux</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Dossier personnel</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>Go to Folder...</source>
        <translation>Aller au dossier...</translation>
    </message>
</context>
<context>
    <name>TFormQuorvel</name>
    <message>
        <source>&amp;Files:</source>
        <translation>&amp;Fichiers&#xa0;:</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Quorvel developers</source>
        <translation>Copyright © 2026 l’équipe Quorvel</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Go To</source>
        <translation>Aller à</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Tout &amp;sélectionner</translation>
    </message>
    <message>
        <source>&amp;Undo Last Run</source>
        <translation>&amp;Annuler la dernière exécution</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Focused entry: entries: selected entries</source>
        <translation>Entrée active&#xa0;: entrées&#xa0;: entrées sélectionnées</translation>
    </message>
    <message>
        <source>Mass files renamer utility.</source>
        <translation>Utilitaire de renommage de fichiers en masse.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The journal of the run was cut short: %1 of its steps could not be read.
</source>
        <translation>Le journal de l’exécution est tronqué&#xa0;: %1 de ses étapes n’ont pas pu être lues.
</translation>
    </message>
    <message>
        <source>%1 entries did not get their old names back:</source>
        <translation>%1 entrées n’ont pas retrouvé leur ancien nom&#xa0;:</translation>
    </message>
    <message>
        <source>
%1 to %2: %3</source>
        <translation>
%1 en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>
and %1 more.</source>
        <translation>
et %1 de plus.</translation>
    </message>
    <message>
        <source>There is no run to undo.</source>
        <translation>Il n’y a aucune exécution à annuler.</translation>
    </message>
    <message>
        <source>Edit &amp;New Name</source>
        <translation>Modifier le &amp;nouveau nom</translation>
    </message>
    <message>
        <source>Edit Names as &amp;Text...</source>
        <translation>Modifier les noms en &amp;texte…</translation>
    </message>
    <message>
        <source>&amp;Clear Hand Edits</source>
        <translation>&amp;Effacer les noms saisis à la main</translation>
    </message>
    <message>
        <source>The list was refilled: the names of %1 entries edited by hand were dropped.</source>
        <translation>La liste a été actualisée&#xa0;: les noms saisis à la main de %1 entrées ont été abandonnés.</translation>
    </message>
    <message>
        <source>Undo &amp;History...</source>
        <translation>&amp;Historique des exécutions…</translation>
    </message>
    <message>
        <source>Save Rules as Preset</source>
        <translation>Enregistrer les règles comme profil</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Nom du profil&#xa0;:</translation>
    </message>
    <message>
        <source>Replace the preset &apos;%1&apos; with the rules shown now?</source>
        <translation>Remplacer le profil «&#xa0;%1&#xa0;» par les règles affichées&#xa0;?</translation>
    </message>
    <message>
        <source>Delete the preset &apos;%1&apos;?</source>
        <translation>Supprimer le profil «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Cannot open:
%1</source>
        <translation>Impossible d’ouvrir&#xa0;:
%1</translation>
    </message>
    <message numerus="yes">
        <source>Entries of other folders left out: %n. Quorvel renames within one folder at a time.</source>
        <translation>
            <numerusform>%n entrée d’un autre dossier a été laissée de côté&#xa0;: Quorvel renomme dans un seul dossier à la fois.</numerusform>
            <numerusform>%n entrées d’autres dossiers ont été laissées de côté&#xa0;: Quorvel renomme dans un seul dossier à la fois.</numerusform>
        </translation>
    </message>
    <message>
        <source>Version %1, licensed under %2</source>
        <translation>Version %1, sous licence %2</translation>
    </message>
    <message>
        <source>Go to Folder</source>
        <translation>Aller au dossier</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Dossier&#xa0;:</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a folder.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un dossier.</translation>
    </message>
    <message>
        <source>No entry matches &quot;%1&quot; (%2 entry hidden)</source>
        <translation>Aucune entrée ne correspond à «&#xa0;%1&#xa0;» (%2 entrée masquée)</translation>
    </message>
    <message>
        <source>No entry matches &quot;%1&quot; (%2 entries hidden)</source>
        <translation>Aucune entrée ne correspond à «&#xa0;%1&#xa0;» (%2 entrées masquées)</translation>
    </message>
    <message>
        <source>&amp;Deselect Entries in Conflict</source>
        <translation>&amp;Désélectionner les entrées en conflit</translation>
    </message>
    <message>
        <source>%1 entry renamed</source>
        <translation>%1 entrée renommée</translation>
    </message>
    <message>
        <source>%1 entries renamed</source>
        <translation>%1 entrées renommées</translation>
    </message>
</context>
<context>
    <name>TListEntriesModel</name>
    <message>
        <source>edited by hand</source>
        <translation>modifié à la main</translation>
    </message>
    <message>
        <source>New path: %1</source>
        <translation>Nouveau chemin&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TPresetsButton</name>
    <message>
        <source>Prese&amp;ts</source>
        <translation>P&amp;rofils</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>&amp;Save Rules as Preset...</source>
        <translation>&amp;Enregistrer les règles comme profil…</translation>
    </message>
    <message>
        <source>&amp;Delete Preset</source>
        <translation>&amp;Supprimer le profil</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Supprimer le profil</translation>
    </message>
    <message>
        <source>No presets saved</source>
        <translation>Aucun profil enregistré</translation>
    </message>
</context>
<context>
    <name>TRuleBoxes</name>
    <message>
        <source>Na&amp;me</source>
        <translation>&amp;Nom</translation>
    </message>
    <message>
        <source>&amp;Value:</source>
        <translation>&amp;Valeur&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Extension</source>
        <translation>&amp;Extension</translation>
    </message>
    <message>
        <source>V&amp;alue:</source>
        <translation>V&amp;aleur&#xa0;:</translation>
    </message>
    <message>
        <source>N&amp;umber</source>
        <translation>N&amp;umérotation</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>Dé&amp;but&#xa0;:</translation>
    </message>
    <message>
        <source>In&amp;c:</source>
        <translation>&amp;Pas&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Pad:</source>
        <translation>&amp;Larg.&#xa0;:</translation>
    </message>
    <message>
        <source>Spe&amp;cial</source>
        <translation>Spé&amp;cial</translation>
    </message>
    <message>
        <source>Un&amp;derscores to spaces</source>
        <translation>&amp;Tirets bas en espaces</translation>
    </message>
    <message>
        <source>&amp;Remove duplicated spaces</source>
        <translation>Sans espaces &amp;doublés</translation>
    </message>
    <message>
        <source>Set date to now</source>
        <translation>Mettre à la date actuelle</translation>
    </message>
    <message>
        <source>Name mode</source>
        <translation>Mode du nom</translation>
    </message>
    <message>
        <source>Name number</source>
        <translation>Nombre du nom</translation>
    </message>
    <message>
        <source>Extension mode</source>
        <translation>Mode de l’extension</translation>
    </message>
    <message>
        <source>Extension number</source>
        <translation>Nombre de l’extension</translation>
    </message>
    <message>
        <source>Number mode</source>
        <translation>Mode de numérotation</translation>
    </message>
    <message>
        <source>Name find text</source>
        <translation>Texte à rechercher dans le nom</translation>
    </message>
    <message>
        <source>Extension find text</source>
        <translation>Texte à rechercher dans l’extension</translation>
    </message>
    <message>
        <source>replace with</source>
        <translation>remplacer par</translation>
    </message>
    <message>
        <source>find, or /regex/</source>
        <translation>rechercher, ou /regex/</translation>
    </message>
    <message>
        <source>Number per f&amp;older</source>
        <translation>Numéro par d&amp;ossier</translation>
    </message>
</context>
<context>
    <name>TRunHistoryModel</name>
    <message>
        <source>When</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>TTreeLookControls</name>
    <message>
        <source>Include su&amp;b-folders</source>
        <translation>&amp;Inclure sous-dossiers</translation>
    </message>
    <message>
        <source>all</source>
        <translation>tous</translation>
    </message>
    <message>
        <source>Levels of sub-folders listed: 1 the folder&apos;s own sub-folders, all for every level</source>
        <translation>Niveaux de sous-dossiers listés&#xa0;: 1 les sous-dossiers du dossier, tous pour chaque niveau</translation>
    </message>
    <message>
        <source>Files and folders</source>
        <translation>Fichiers, dossiers</translation>
    </message>
    <message>
        <source>Files only</source>
        <translation>Fichiers seuls</translation>
    </message>
    <message>
        <source>Folders only</source>
        <translation>Dossiers seuls</translation>
    </message>
    <message>
        <source>Sub-folder depth</source>
        <translation>Profondeur des sous-dossiers</translation>
    </message>
    <message>
        <source>Entries listed</source>
        <translation>Entrées listées</translation>
    </message>
</context>
<context>
    <name>TUndoHistoryDialog</name>
    <message>
        <source>Undo History</source>
        <translation>Historique des exécutions</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Exécutions</translation>
    </message>
    <message>
        <source>&amp;Runs, the newest first:</source>
        <translation>&amp;Exécutions, les plus récentes d’abord&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ouvrir le dossier</translation>
    </message>
</context>
</TS>
