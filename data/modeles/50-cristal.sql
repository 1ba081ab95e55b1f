-- The empty collection of kind 50: "Collection_cristal_modèle.mdb".
-- Columns in the order of the row's field exchange; single-precision values are kept as doubles.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Chemin] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Cache] SMALLINT NOT NULL DEFAULT 0,
    [Formule] TEXT NOT NULL DEFAULT '',
    [Masse] DOUBLE NOT NULL DEFAULT 0,
    [TFusion] DOUBLE NOT NULL DEFAULT 0,
    [Densite] DOUBLE NOT NULL DEFAULT 0,
    [Type] SMALLINT NOT NULL DEFAULT 0,
    [TypeStructure] SMALLINT NOT NULL DEFAULT 0,
    [a] DOUBLE NOT NULL DEFAULT 0,
    [b] DOUBLE NOT NULL DEFAULT 0,
    [c] DOUBLE NOT NULL DEFAULT 0,
    [alpha] DOUBLE NOT NULL DEFAULT 0,
    [beta] DOUBLE NOT NULL DEFAULT 0,
    [gamma] DOUBLE NOT NULL DEFAULT 0,
    [nbMotif] SMALLINT NOT NULL DEFAULT 0,
    [nbAjout] SMALLINT NOT NULL DEFAULT 0,
    [Motif] TEXT NOT NULL DEFAULT '',
    [Ajout] TEXT NOT NULL DEFAULT '',
    [Message] TEXT NOT NULL DEFAULT '',
    [MessageCache] TEXT NOT NULL DEFAULT '',
    [MessageAlerte] TEXT NOT NULL DEFAULT '',
    [Motif_2] TEXT NOT NULL DEFAULT '',
    [Ajout_2] TEXT NOT NULL DEFAULT '',
    [Motif_3] TEXT NOT NULL DEFAULT '',
    [Ajout_3] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (50, 1);
