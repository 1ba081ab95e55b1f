-- The empty collection of kind 11: "Collection_potpH_modèle.mdb".
-- Columns in the order of the row's field exchange; single-precision values are kept as doubles.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Chemin] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Cache] SMALLINT NOT NULL DEFAULT 0,
    [Type] TEXT NOT NULL DEFAULT '',
    [Contenu] TEXT NOT NULL DEFAULT '',
    [TraceEau] SMALLINT NOT NULL DEFAULT 0,
    [Message] TEXT NOT NULL DEFAULT '',
    [MessageCache] TEXT NOT NULL DEFAULT '',
    [MessageAlerte] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (11, 1);
